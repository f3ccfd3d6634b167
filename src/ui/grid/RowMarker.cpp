/*
 * Converts a row key to a number. Empty keys, keys with any character other than digits and '-',
 * and keys that fail to convert, such as "1-2", give 0.
 */
#include "grid/RowMarker.h"

#include <algorithm>

namespace bidreview::ui {

qint64 RowMarker::keyValue() const
{
    const bool digitsOnly = std::all_of(key.cbegin(), key.cend(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-');
    });
    if (key.isEmpty() || !digitsOnly)
        return 0;
    bool ok = false;
    const qint64 value = key.toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace bidreview::ui
