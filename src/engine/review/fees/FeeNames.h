#pragma once

#include <QString>

namespace bidreview::review {

// The fee summary row (DWGCF.XMMC) that carries a unit project's tax rate.
inline QString TaxRowName()
{
    return QStringLiteral("税金");
}

// The other item (QTXM.XMMC) reviewed on its own page.
inline QString ServiceFeeName()
{
    return QStringLiteral("总承包服务费");
}

// Above this percentage of the subcontracted works a general contracting service fee is an error.
inline constexpr double kServiceFeeLimitPercent = 2;

// The service fee as a percentage of the subcontracted works it applies to: fee / works x 100 whenever
// the works are worth more than 0, else 0 (no works, no percentage).
double ServiceFeePercent(double fee, double subcontractedWorks);

} // namespace bidreview::review
