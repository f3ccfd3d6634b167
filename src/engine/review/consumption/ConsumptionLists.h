#pragma once

#include "review/common/BoundSql.h"
#include "review/common/ItemTable.h"

#include <QtGlobal>

namespace bidreview::review {

// The control price's resources (not the repeats, whose quantities their representative carries) with
// the totals of the last ComputeMaterialConsumptionTotals and the bidder's resource linked to them:
// y.* of the control row, XJBL (ConsumptionDropSql), and TCLID, TBH, TMC, TGG, TDW, TDJ of T's resource
// (NULL without one); by the control code.
BoundSql MaterialConsumptionQuery(qint64 control, qint64 bidder);

// The bidder's items (of the table) linked to a control-price item, where either side has a consumption
// breakdown: YKEY (control key), TKEY (bidder key), XMBM, XMMC of the control item; by the control key.
BoundSql ConsumptionItemsQuery(ItemTable table, qint64 bidder);

} // namespace bidreview::review
