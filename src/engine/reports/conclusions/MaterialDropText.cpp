/*
 * Lists the main materials whose bidder price lies at least the configured percentage below the
 * control price, and stores that text per bidder. MaterialDropText builds one query from the
 * unit-project path expression, kDropped's columns and join, the path joins and kCondition. It
 * binds bidder, control-price bidder and threshold as ?1 to ?3, then formats each row through
 * NumberedLines under a heading that names the threshold.
 */
#include "reports/conclusions/MaterialDropText.h"

#include "core/NumberText.h"
#include "review/common/ConclusionText.h"
#include "store/Database.h"
#include "store/RowSet.h"

namespace bidreview::reports {

using review::Headed;
using review::NumberedLines;
using review::StoreConclusion;
using review::StoredNumber;
using review::UnitPathExpression;
using review::UnitPathJoins;

namespace {

// A drop stated exactly at the threshold may come out a hair below it in binary; the margin gives it
// back, as in the count of the materials review.
const QString kDropped =
    QStringLiteral(", t.BH, t.MC, t.DW, t.DJ, c.DJ, (c.DJ-ifnull(t.DJ,0))/c.DJ*100 AS d FROM YSJG c "
                   "JOIN YSJG t ON t.TBRID=?1 AND t.DYID=c.CLID");
// A missing or zero control price is excluded before the division takes place, and a missing
// bidder price counts as 0, which is a 100% drop. Example: control 50 and bidder 40 give
// (50-40)/50*100 = 20, which is listed for any threshold up to 20. The path row u is matched to
// the control price's unit project through DYID.
const QString kCondition =
    QStringLiteral(" WHERE c.TBRID=?2 AND c.iszyxm<>0 AND u.DYID=c.DWGCID AND ifnull(c.DJ,0)<>0 "
                   "AND (c.DJ-ifnull(t.DJ,0))/c.DJ*100>=?3-1e-9 ORDER BY t.BH, t.CLID");

} // namespace

QString MaterialDropText(store::Database& db, const review::ReviewContext& context, qint64 bidder)
{
    const double threshold = context.parameters.mainMaterialDropPercent;
    store::RowSet rows = db.query(QStringLiteral("SELECT ") + UnitPathExpression() + kDropped +
                                      UnitPathJoins(QStringLiteral("t")) + kCondition,
                                  {bidder, context.control, threshold});
    const QString heading =
        QStringLiteral("主要材料下降超过") + core::FloatText(threshold) + QStringLiteral("%：");
    // The row columns are 0 path, 1 BH, 2 MC, 3 DW, 4 the bidder's DJ, 5 the control DJ and 6 the
    // drop d. The heading shows the threshold through FloatText, while the drop itself is always
    // printed with 2 decimals.
    return Headed(heading, NumberedLines(rows, [](const store::RowSet& r) -> QString {
                      return r.value(0).toString() + QStringLiteral(" 材料 ") + r.value(1).toString() +
                             QLatin1Char(' ') + r.value(2).toString() + QLatin1Char(' ') +
                             r.value(3).toString() + QStringLiteral(" 单价为 ") + StoredNumber(r.value(4)) +
                             QStringLiteral(" 低于控制价 ") + StoredNumber(r.value(5)) +
                             QStringLiteral(" 比例 ") + core::FormatDecimals(2, r.value(6).toDouble()) +
                             QLatin1Char('%');
                  }));
}

void BuildMaterialDropText(store::Database& db, const review::ReviewContext& context, qint64 bidder)
{
    // The text goes into zycl_bz for the bidder given, or for each bidder of the batch when the
    // default is used.
    StoreConclusion(db, context.method, bidder, QStringLiteral("zycl_bz"),
                    [&](qint64 t) { return MaterialDropText(db, context, t); });
}

} // namespace bidreview::reports
