#pragma once

#include <QDateTime>
#include <QString>

namespace bidreview::core {

// Dates are always year-month-day with "-", whatever the locale: "2009-5-1", "2009-05-01 8:30",
// "2009-5-1 8:30:15". Every "/" counts as "-". Empty or unreadable text gives the current time.
QDateTime ParseDateTime(const QString& text);

} // namespace bidreview::core
