#pragma once

#include <QString>

namespace bidreview::review {

// Beyond this deviation, in percent of the control price, a bidder's row is drawn in the error colour.
inline constexpr double kDeviationLimitPercent = 2;

// (XMCSPCJE + QTPCJE) / P x 100 rounded to two decimals, P the control price's total; a P of 0 counts
// as 1 so a project without totals shows the amounts rather than failing.
double DeviationPercent(double deviation, double controlTotal);

// Compared as shown: 2.00 is within the limit, 2.01 beyond.
bool IsDeviationBeyondLimit(double percent);

// TGCZJ, the P of the percentage (the control price's GCZJ, 1 when it is 0 or missing), as an SQL value.
QString DeviationBaseSql();
// The percentage of a TBR row alias as an SQL value, as DeviationPercent computes it.
QString DeviationPercentSql(const QString& alias);

} // namespace bidreview::review
