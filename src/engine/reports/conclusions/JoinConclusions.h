#pragma once

namespace bidreview::store {
class Database;
}

namespace bidreview::reports {

// jl_bz of every bidder of BatchBidderFilter: its non-empty texts bkjzf_bz, gfsj_bz, qtxm_bz, zycl_bz,
// bjfs_bz, xgsl_bz, xgxm_bz and, in the lowest-price method only, zyfbfx_bz, zycsxm_bz, hlxfbfx_bz,
// hlxcsxm_bz, one CR LF between two of them. One unit of work.
void JoinConclusions(store::Database& db, int method);

} // namespace bidreview::reports
