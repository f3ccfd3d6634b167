/*
 * Builds a bidder's bill-item difference conclusion from four queries over the items (FBFX) and
 * divisions (FB). Each query's rows become numbered lines under a heading through NumberedLines
 * and Headed. Non-empty sections are joined with kLineEnd and stored in xgxm_bz through
 * StoreConclusion. The shared path expressions and joins put a unit path in column 0 of every row;
 * the item queries alias the item table as t because those joins refer to it.
 */
#include "reports/conclusions/BillDifferenceText.h"

#include "review/common/ConclusionLines.h"
#include "review/common/ConclusionText.h"
#include "review/conformity/BlankCodeFilter.h"
#include "store/Database.h"
#include "store/RowSet.h"

namespace bidreview::reports {

using review::Headed;
using review::ItemPathExpression;
using review::ItemPathJoins;
using review::kLineEnd;
using review::NumberedLines;
using review::StoreConclusion;
using review::UnitPathExpression;
using review::UnitPathJoins;

namespace {

// Columns 0 to 2 are the path, the code and the name. The path and code are joined without a
// separator, then two spaces come before the name. ExtraItems and MissingItems use this directly,
// and ChangedFeatures uses it as a line prefix.
QString ItemLine(const store::RowSet& rows)
{
    return rows.value(0).toString() + rows.value(1).toString() + QStringLiteral("  ") +
           rows.value(2).toString();
}

QString ChangedFeatures(store::Database& db, qint64 bidder)
{
    // Rows carry the isXMTZDiff flag; ordering by QDID makes the numbering follow item order.
    // Column 3 is the bidder's features and column 4 its unit.
    store::RowSet rows = db.query(QStringLiteral("SELECT ") + ItemPathExpression() +
                                      QStringLiteral(" AS path, t.XMBM, t.XMMC, t.XMTZ, t.JLDW FROM FBFX t") +
                                      ItemPathJoins(QStringLiteral("t")) +
                                      QStringLiteral(" WHERE t.TBRID=?1 AND t.isXMTZDiff<>0 ORDER BY t.QDID"),
                                  {bidder});
    return Headed(u"修改项目特征：", NumberedLines(rows, [](const store::RowSet& r) -> QString {
                      return ItemLine(r) + QStringLiteral(" 的项目特征为 ") + r.value(3).toString() +
                             QStringLiteral(" 单位为 ") + r.value(4).toString();
                  }));
}

QString ExtraItems(store::Database& db, const review::ReviewContext& context, qint64 bidder)
{
    // An extra item is one of the bidder's items with no link (a null or 0 DYID) that sits in a
    // division whose DYID is positive. The blank-code condition is appended after the WHERE
    // clause.
    store::RowSet rows = db.query(
        QStringLiteral("SELECT ") + ItemPathExpression() +
            QStringLiteral(" AS path, t.XMBM, t.XMMC FROM FBFX t") + ItemPathJoins(QStringLiteral("t")) +
            QStringLiteral(" WHERE t.TBRID=?1 AND ifnull(t.DYID,0)=0 AND f.DYID>0") +
            review::BlankCodeCondition(context.reviewBlankCodeItems, QStringLiteral("t")) +
            QStringLiteral(" ORDER BY t.QDID"),
        {bidder});
    return Headed(u"分部分项清单多项：", NumberedLines(rows, ItemLine));
}

// The control price's items (alias t for the shared path joins) of divisions some division of the
// bidder is linked to, without a linked item of the bidder.
QString MissingItems(store::Database& db, const review::ReviewContext& context, qint64 bidder)
{
    // Parameters bind in order: ?1 is the bidder and ?2 the control price, so the bidder's
    // divisions (b) and items (x) are tested against the control price's rows (t).
    store::RowSet rows = db.query(
        QStringLiteral("SELECT ") + ItemPathExpression() +
            QStringLiteral(" AS path, t.XMBM, t.XMMC FROM FBFX t") + ItemPathJoins(QStringLiteral("t")) +
            QStringLiteral(
                " WHERE t.TBRID=?2 AND EXISTS (SELECT 1 FROM FB b WHERE b.TBRID=?1 AND b.DYID=t.FBID) "
                "AND NOT EXISTS (SELECT 1 FROM FBFX x WHERE x.TBRID=?1 AND x.DYID=t.QDID)") +
            review::BlankCodeCondition(context.reviewBlankCodeItems, QStringLiteral("t")) +
            QStringLiteral(" ORDER BY t.QDID"),
        {bidder, context.control});
    return Headed(u"分部分项清单漏项：", NumberedLines(rows, ItemLine));
}

QString UnmatchedDivisions(store::Database& db, qint64 bidder)
{
    // Divisions of the bidder with a null or 0 DYID, each line printed as path, then "->", then
    // the division name.
    store::RowSet rows =
        db.query(QStringLiteral("SELECT ") + UnitPathExpression() + QStringLiteral(", f.FBMC FROM FB f") +
                     UnitPathJoins(QStringLiteral("f")) +
                     QStringLiteral(" WHERE f.TBRID=?1 AND ifnull(f.DYID,0)=0 ORDER BY f.FBID"),
                 {bidder});
    return Headed(u"投标人分项工程未匹配：", NumberedLines(rows, [](const store::RowSet& r) -> QString {
                      return r.value(0).toString() + QStringLiteral("->") + r.value(1).toString();
                  }));
}

} // namespace

QString BillDifferenceText(store::Database& db, const review::ReviewContext& context, qint64 bidder)
{
    QString text;
    // All four sections are built before the loop starts, so every query runs even when earlier
    // ones come back empty. For example, if only the first and third sections have content, the
    // result is first + kLineEnd + third; if all four are empty, the result is an empty string.
    for (const QString& section : {ChangedFeatures(db, bidder), ExtraItems(db, context, bidder),
                                   MissingItems(db, context, bidder), UnmatchedDivisions(db, bidder)}) {
        if (section.isEmpty())
            continue;
        if (!text.isEmpty())
            text += QString::fromUtf16(kLineEnd);
        text += section;
    }
    return text;
}

void BuildBillDifferenceText(store::Database& db, const review::ReviewContext& context, qint64 bidder)
{
    // StoreConclusion decides between one bidder and all of them and calls the lambda with each
    // bidder id t; db and context are captured by reference.
    StoreConclusion(db, context.method, bidder, QStringLiteral("xgxm_bz"),
                    [&](qint64 t) { return BillDifferenceText(db, context, t); });
}

} // namespace bidreview::reports
