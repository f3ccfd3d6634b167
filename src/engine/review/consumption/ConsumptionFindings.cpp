/*
 * Counts the findings under the consumption grids from a control list already paired: each control
 * entry is either unpaired or, if paired, compared with its partner's rounded quantity.
 */
#include "review/consumption/ConsumptionFindings.h"

#include "core/NumberText.h"

namespace bidreview::review {

bool UsesLessThanControl(const ConsumptionEntry& entry, const ConsumptionList& bidder, int decimals)
{
    if (entry.partner < 0 || entry.partner >= bidder.size())
        return false;
    // Both sides are rounded before comparing: at 3 decimals, 1.2344 and 1.2341 both become 1.234,
    // so this is no finding.
    return core::RoundDecimals(entry.quantity, decimals) >
           core::RoundDecimals(bidder.at(entry.partner).quantity, decimals);
}

ConsumptionFindings CountConsumptionFindings(const ConsumptionList& control, const ConsumptionList& bidder,
                                             int decimals)
{
    ConsumptionFindings findings;
    for (const ConsumptionEntry& entry : control) {
        if (entry.partner < 0)
            ++findings.unpaired;
        else if (UsesLessThanControl(entry, bidder, decimals))
            ++findings.lower;
    }
    return findings;
}

} // namespace bidreview::review
