#pragma once

#include <QString>
#include <QtGlobal>

namespace bidreview::matching {

// The condition that limits a flag statement to one bidder (?1) or, for all bidders, to every
// row that is not the control price's (?2). Written per case so the one-bidder form uses the
// TBRID index.
inline QString BidderConditionOf(const QString& table, bool allBidders)
{
    if (allBidders)
        return table + QStringLiteral(".TBRID <> ?2");
    return table + QStringLiteral(".TBRID = ?1 AND ") + table + QStringLiteral(".TBRID <> ?2");
}

} // namespace bidreview::matching
