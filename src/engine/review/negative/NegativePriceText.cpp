/*
 * Builds the negative-price conclusion text of bidders from the rows marked with isFS in FBFX and
 * DECS. LinesOf formats the lines of one table, and ConclusionOf joins both tables' lines under a
 * heading. BuildNonCompetitive-style batch writing is done by BuildNegativePriceText, which stores
 * the text, a verdict and both counts in TBR for each bidder in one unit of work.
 */
#include "review/negative/NegativePriceText.h"

#include "core/NumberText.h"
#include "review/common/BatchBidders.h"
#include "review/common/ConclusionLines.h"
#include "store/Database.h"
#include "store/RowSet.h"
#include "store/UnitOfWork.h"

namespace bidreview::review {

namespace {

struct NegativeLines
{
    QString text;
    int count = 0;
};

// The lines of one table, numbered from 1 in key order.
NegativeLines LinesOf(store::Database& db, const QString& table, const QString& key, qint64 bidder)
{
    // Only rows with isFS<>0 are read, in key order, so line numbers follow the key. The path
    // columns come from ItemPathExpression and ItemPathJoins.
    store::RowSet rows =
        db.query(QStringLiteral("SELECT ") + ItemPathExpression() +
                     QStringLiteral(" AS path, t.XMBM, t.XMMC, t.ZHDJ FROM %1 t").arg(table) +
                     ItemPathJoins(QStringLiteral("t")) +
                     QStringLiteral(" WHERE t.TBRID=?1 AND t.isFS<>0 ORDER BY t.%1").arg(key),
                 {bidder});
    NegativeLines lines;
    for (; !rows.atEnd(); rows.next()) {
        // The count is incremented before use, so the first line gets number 1 and count ends as
        // the number of lines.
        lines.text += NumberedLine(++lines.count) + rows.value(0).toString() + rows.value(1).toString() +
                      QStringLiteral("  ") + rows.value(2).toString() + QStringLiteral(" 的单价为 ") +
                      core::FloatText(rows.value(3).toDouble()) + QString::fromUtf16(kLineEnd);
    }
    return lines;
}

struct NegativeConclusion
{
    QString text;
    int billItems = 0;
    int measureItems = 0;
};

NegativeConclusion ConclusionOf(store::Database& db, qint64 bidder)
{
    const NegativeLines bill = LinesOf(db, QStringLiteral("FBFX"), QStringLiteral("QDID"), bidder);
    const NegativeLines measure = LinesOf(db, QStringLiteral("DECS"), QStringLiteral("CSID"), bidder);
    // Bill and measure lines are numbered separately, each from 1. For example, two bill lines and
    // one measure line give numbers 1, 2, 1, with billItems 2 and measureItems 1.
    NegativeConclusion conclusion{bill.text + measure.text, bill.count, measure.count};
    // The heading is added only when there is at least one line, so an empty text means the bidder
    // has no marked item.
    if (!conclusion.text.isEmpty())
        conclusion.text.prepend(QString::fromUtf16(kNegativePriceHeading) + QString::fromUtf16(kLineEnd));
    return conclusion;
}

} // namespace

QString NegativePriceText(store::Database& db, qint64 bidder)
{
    return ConclusionOf(db, bidder).text;
}

void BuildNegativePriceText(store::Database& db, int method, qint64 bidder)
{
    store::UnitOfWork work(db);
    for (const qint64 t : BiddersOf(db, method, bidder)) {
        const NegativeConclusion conclusion = ConclusionOf(db, t);
        // The verdict depends only on whether the text is empty, so it always agrees with the
        // stored counts being zero or not.
        const QString verdict =
            QString::fromUtf16(conclusion.text.isEmpty() ? kNoNegativePrices : kHasNegativePrices);
        db.execute(QStringLiteral("UPDATE TBR SET bjfs_bz=?1, bjfs_jl=?2, FBFXbjfsCount=?3, CSXMbjfsCount=?4 "
                                  "WHERE TBRID=?5"),
                   {conclusion.text, verdict, conclusion.billItems, conclusion.measureItems, t});
    }
    work.commit();
}

} // namespace bidreview::review
