/*
 * Computes the deviation percentage in C++ and writes the same formula as SQL text, so grid
 * columns and in-code checks give identical, two-decimal results.
 */
#include "review/deviation/DeviationPercent.h"

#include "core/NumberText.h"

namespace bidreview::review {

double DeviationPercent(double deviation, double controlTotal)
{
    // Example: deviation 300 with a total of 0 uses base 1 and gives 30000.00 instead of dividing
    // by zero.
    const double base = controlTotal == 0 ? 1 : controlTotal;
    return core::RoundDecimals(deviation / base * 100, 2);
}

bool IsDeviationBeyondLimit(double percent)
{
    // Rounding before the comparison makes 2.004 count as 2.00, which is within the limit.
    return core::RoundDecimals(percent, 2) > kDeviationLimitPercent;
}

QString DeviationBaseSql()
{
    // The base is the GCZJ of the first TBR row by TBRID with IsYSZJ set; with no such row max()
    // yields NULL, which the CASE turns into 1.
    return QStringLiteral("(SELECT CASE WHEN coalesce(c.GCZJ,0)=0 THEN 1 ELSE c.GCZJ END FROM "
                          "(SELECT max(GCZJ) AS GCZJ FROM (SELECT GCZJ FROM TBR WHERE IsYSZJ<>0 "
                          "ORDER BY TBRID LIMIT 1)) c)");
}

QString DeviationPercentSql(const QString& alias)
{
    const QString a = alias + QLatin1Char('.');
    return QStringLiteral("round((coalesce(%1XMCSPCJE,0)+coalesce(%1QTPCJE,0))/%2*100,2)")
        .arg(a, DeviationBaseSql());
}

} // namespace bidreview::review
