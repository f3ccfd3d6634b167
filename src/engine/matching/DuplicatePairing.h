#pragma once

#include <QString>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::matching {

// How the rows of one table are re-paired when several bidder rows share one control-price
// partner: the table, its key, the column the rows are matched on, and the column a new pair
// writes from the bidder row and the partner's value column.
struct DuplicateRule
{
    QString table;       // FBFX, GF, QTXM
    QString key;         // QDID, GFID, QTID
    QString matchColumn; // XMBM or XMMC
    QString valueColumn; // the partner's column the pair compares with: ZHDJ, FL, JE
    QString pairColumn;  // written on each new pair: PCJE or isLowBZ
    // Expression for pairColumn, over the bidder row (the table's name) and partner.value.
    QString pairValue;
};

// Re-pairs the bidder's duplicate links: every bidder row in a group that shares a partner and a
// match value is paired, in key order, with the control rows of that match value anywhere in the
// control price, also in key order; rows left over lose their link. Returns whether there were any.
bool RepairDuplicateLinks(store::Database& db, qint64 controlId, qint64 bidderId, const DuplicateRule& rule);

} // namespace bidreview::matching
