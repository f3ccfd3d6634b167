#pragma once

#include "review/common/BoundSql.h"
#include "review/common/NodeFilter.h"
#include "review/common/ReviewContext.h"

#include <QtGlobal>

namespace bidreview::review {

// Page "按工程结构比较": every rate-priced measure item of the control price inside the node (its own
// structure columns) with T's row(s) linked to it, empty when there is none. Columns named as the grid
// layout names them: "Y.CSID", "Y.FBID", "Y.XMMC", "Y.JSS", "Y.JS", "Y.FL", "Y.JE", the same with "T."
// and "T.islowbz", plus DYXM ("选择项目"). Row key "Y.CSID"; ordered by it.
BoundSql StructureFeeQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node);

// Page "出错项目": T's rate-priced measure items with isLowBZ, each with its division path (FBPath:
// single project, "->", unit project and, inside a division, "->", division), XMMC, JS, FL, JE and its
// counterpart's YXMMC, YJS, YFL, YJE (empty when unlinked), plus TBRID, TBR and PathKey (one per unit
// project and division) to group by. Row key CSID; ordered by unit project, division and CSID.
BoundSql FeeShortfallQuery(const ReviewContext& context, qint64 bidder);

// T's linked rate-priced measure items whose rate is below their counterpart's, as they stand now:
// path (single project, "->", unit project, "->" and, inside a division, the division and "->"),
// XMMC, FL and the counterpart's YFL; ordered by path and key.
BoundSql RateShortfallQuery(const ReviewContext& context, qint64 bidder);

} // namespace bidreview::review
