#pragma once

namespace bidreview::store {
class Database;
}

namespace bidreview::reports {

// Empties xgxm_bz, xgsl_bz, bjfs_bz, bkjzf_bz, qtxm_bz, gfsj_bz, zycl_bz and jl_bz of every TBR row, so
// the combined table never shows a text a builder of the method did not write this time. The main-item
// and unreasonable-price texts and bjfs_jl stay. One unit of work.
void ClearConclusions(store::Database& db);

} // namespace bidreview::reports
