#pragma once

#include "store/RowSet.h"

namespace bidreview::store {
class Database;
}

namespace bidreview::reports {

struct ReportContext;

// 4 不合理报价偏差明细: every bill item and quantity-priced measure item of any bidder marked
// unreasonably low (isBHLBJ), as one list: XMID (QDID, or 1000000000 + CSID for a measure item),
// XMBM, XMMC, JLDW, GCSL, ZHDJ, HJ, PCJE, BFB, YZHDJ and YHJ (the linked control-price row's unit
// price and amount, empty when unlinked), TBRID, DXGCID, DWGCID, FBID and the bidder's name tbr;
// by TBRID, then XMID.
store::RowSet UnreasonableItemRows(store::Database& db, const ReportContext& context);

} // namespace bidreview::reports
