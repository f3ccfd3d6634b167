#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

namespace bidreview::core {

// The shared strings (xl/sharedStrings.xml) the sheet's cells use, by index; `used` sorted ascending.
// The part is scanned for its <si> items and only the used ones are parsed, so a table of millions of
// strings no cell refers to costs one pass over its bytes, not memory per string.
QHash<int, QString> UsedSharedStrings(const QByteArray& part, const std::vector<int>& used,
                                      const QString& path);

} // namespace bidreview::core
