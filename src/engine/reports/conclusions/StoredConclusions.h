#pragma once

#include "store/RowSet.h"

namespace bidreview::store {
class Database;
}

namespace bidreview::reports {

// The conclusions as they were last stored, for every bidder of BatchBidderFilter under the method by
// TBRID: TBRID, TBR, the texts (xgxm_bz ... hlxcsxm_bz, then the joined jl_bz), the negative-price
// verdict bjfs_jl and the counts written with them (FBFXbjfsCount, CSXMbjfsCount, bkjzfErrorCount).
store::RowSet StoredConclusions(store::Database& db, int method);

} // namespace bidreview::reports
