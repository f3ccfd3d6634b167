#pragma once

#include "review/common/BoundSql.h"
#include "review/common/ReviewContext.h"
#include "review/noncompetitive/FeeKinds.h"

#include <QtGlobal>

namespace bidreview::review {

// The summed comparison of 按主要项目金额比较 for bidder T: both sides' rate-priced measure items
// (FLCS) summed per normalised name and per group of the scope (nothing, the single project, the unit
// project), each sum rounded to `decimals` by the database's round (halves to even). A group of T pairs
// with the control-price group it is linked to (DYID; an unlinked one pairs with nothing), a name with
// the equal name or the one that differs by a trailing "费"; pairs whose bidder name is no
// non-competitive fee kind are left out.
//
// Columns: RowNo (1, 2, ... in display order; the row key), TBRID, TBR (the bidder's name), TXMMC and
// TJE (the bidder's name and sum), XMMC and JE (the control price's), GroupID (the control-price
// group's key; 0 for the whole project), GroupName (single project, " --> ", unit project; the single
// project; or empty), islowbz (TJE < JE) and isMissing. A fee kind of a control-price group that no
// name of T pairs with is listed too, with empty bidder values, islowbz 0 and isMissing 1, so the
// committee sees it; it is never a shortfall. Ordered by group and name.
//
// The grid of the page and the conclusion (BuildNonCompetitiveFeeText) both read this statement.
BoundSql SummedFeeComparisonQuery(const ReviewContext& context, qint64 bidder, FeeCompareScope scope,
                                  int decimals);

} // namespace bidreview::review
