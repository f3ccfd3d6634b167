#pragma once

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// For every bidder (IsYSZJ false, whatever its rejection code): XMCSPCJE = the deviation amounts (PCJE)
// of its bill items and measure items marked unreasonable (isBHLBJ) whose counterparts are not main
// items, and BZJPCJE = (XMCSPCJE + QTPCJE) x the bond coefficient (投标保证金系数). Unmarked rows count
// nothing: re-pairing duplicates in matching leaves price differences in their PCJE that are no
// deviation. One unit of work.
void ComputeDeviationTotals(store::Database& db, double bondCoefficient);

} // namespace bidreview::review
