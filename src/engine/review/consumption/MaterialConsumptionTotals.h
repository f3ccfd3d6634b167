#pragma once

#include <QString>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// The control price's resources (YSJG of C) with what bidder T uses of each: YSHL = the control
// quantity, TBRHL = the sum of T's resources linked to it (DYID), DYID = one of those resources (0 for
// none). A repeated resource (isRepeat) adds its quantities, and its link where the representative has
// none, to the representative of the same key (BZ) in the same unit project. Only the control rows
// change; they describe the last bidder computed. One unit of work.
void ComputeMaterialConsumptionTotals(store::Database& db, qint64 control, qint64 bidder);

// xjbl of a YSJG row alias: how far the bidder's quantity lies below the control's, in percent to two
// decimals; 0 when the control uses none.
QString ConsumptionDropSql(const QString& alias);

} // namespace bidreview::review
