/*
 * Reads back the stored conclusion columns and counts of the batch's bidders in a fixed column
 * order, with TBRID first.
 */
#include "reports/conclusions/StoredConclusions.h"

#include "review/status/BidderSets.h"
#include "store/Database.h"

namespace bidreview::reports {

store::RowSet StoredConclusions(store::Database& db, int method)
{
    // Only the condition text from BatchBidderFilter is spliced into the statement; no values are
    // bound.
    return db.query(
        QStringLiteral("SELECT TBRID, TBR, xgxm_bz, xgsl_bz, bjfs_bz, bkjzf_bz, gfsj_bz, qtxm_bz, zycl_bz, "
                       "zyfbfx_bz, zycsxm_bz, hlxfbfx_bz, hlxcsxm_bz, jl_bz, bjfs_jl, FBFXbjfsCount, "
                       "CSXMbjfsCount, bkjzfErrorCount FROM TBR WHERE ") +
        review::BatchBidderFilter(method) + QStringLiteral(" ORDER BY TBRID"));
}

} // namespace bidreview::reports
