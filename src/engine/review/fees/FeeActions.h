#pragma once

#include "review/common/ReviewContext.h"
#include "review/fees/FeeLists.h"

#include <QList>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// A row of a comparison grid, as its query gives it: the control-price key (GFID / QTID) and isTax.
struct FeeComparisonRow
{
    qint64 controlItem = 0;
    bool isTax = false;
};

// "手动关联清单项": T's unmatched row gets the control-price row as counterpart and isLowBZ by the
// matching rule (fees: the rate differs from the partner's; other items: the amount differs); then
// the page's counters of T. False, writing nothing, when either row is not given (0) or is not an
// unmatched row of T / a control-price row of the page. One unit of work.
bool LinkFeeItem(store::Database& db, const ReviewContext& context, FeePage page, qint64 bidder,
                 qint64 bidderItem, qint64 controlItem);

// "取消匹配": T's rows linked to the control-price rows of the selected comparison rows lose their
// counterpart and their isLowBZ (there is no partner left to differ from); tax rows follow the
// unit-project link and are skipped. Then the page's counters of T. Returns the rows unlinked.
// One unit of work.
int UnlinkFeeItems(store::Database& db, const ReviewContext& context, FeePage page, qint64 bidder,
                   const QList<FeeComparisonRow>& rows);

// The tick column isLowBZ of the fee comparison: T's fees linked to the row's control-price fee (not
// named "税金") get the mark; on a tax row nothing changes. Then T's fee counters. Returns the rows
// written. One unit of work.
int SetFeeMark(store::Database& db, const ReviewContext& context, qint64 bidder, const FeeComparisonRow& row,
               bool on);

} // namespace bidreview::review
