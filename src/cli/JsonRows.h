#pragma once

#include <QString>

namespace bidreview::store {
class RowSet;
}

namespace bidreview::cli {

// Rows as a JSON array of objects, keys in column order, numbers as numbers, NULL as null.
QString rowsToJson(const store::RowSet& rows);
QString jsonString(const QString& text);

} // namespace bidreview::cli
