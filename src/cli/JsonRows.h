#pragma once

#include <QString>

namespace bidreview::store {
class RowSet;
}

namespace bidreview::cli {

// Rows as a JSON array of objects, keys in column order, numbers as numbers, NULL as null.
QString RowsToJson(const store::RowSet& rows);
QString JsonString(const QString& text);

} // namespace bidreview::cli
