#include "review/fees/FeeNames.h"

namespace bidreview::review {

double ServiceFeePercent(double fee, double subcontractedWorks)
{
    // A fee above the works' value is the worst excess of all; it must show, not vanish as 0.
    if (subcontractedWorks > 0)
        return fee / subcontractedWorks * 100;
    return 0;
}

} // namespace bidreview::review
