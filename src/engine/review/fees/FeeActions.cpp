#include "review/fees/FeeActions.h"

#include "review/fees/FeeCounts.h"
#include "review/fees/FeeNames.h"
#include "store/Database.h"
#include "store/UnitOfWork.h"

namespace bidreview::review {

namespace {

// What a page works on: the table, its key, the value whose difference from the partner's isLowBZ
// records (as matching records it), and whether the service fee is left to page 3.
struct PageTable
{
    QString table;
    QString key;
    QString compared;
    bool withoutServiceFee;
};

PageTable TableOf(FeePage page)
{
    if (page == FeePage::Fees)
        return {QStringLiteral("GF"), QStringLiteral("GFID"), QStringLiteral("FL"), false};
    return {QStringLiteral("QTXM"), QStringLiteral("QTID"), QStringLiteral("JE"), true};
}

void CountPage(store::Database& db, const ReviewContext& context, FeePage page, qint64 bidder)
{
    if (page == FeePage::Fees)
        CountFeeDifferences(db, context, bidder);
    else
        CountOtherItemDifferences(db, context, bidder);
}

} // namespace

bool LinkFeeItem(store::Database& db, const ReviewContext& context, FeePage page, qint64 bidder,
                 qint64 bidderItem, qint64 controlItem)
{
    if (bidderItem <= 0 || controlItem <= 0)
        return false;
    const PageTable p = TableOf(page);
    store::SqlParams params{controlItem, bidderItem, bidder, context.control};
    QString names;
    if (p.withoutServiceFee) {
        names = QStringLiteral(" AND XMMC IS NOT ?5");
        params.append(ServiceFeeName());
    }
    store::UnitOfWork work(db);
    // isLowBZ as matching sets it, so a wrong rate or amount linked by hand is counted like any other.
    const int linked = db.execute(QStringLiteral("UPDATE %1 SET DYID=p.%2, isLowBZ=(%1.%3 IS NOT p.%3) FROM "
                                                 "(SELECT %2, %3 FROM %1 WHERE %2=?1 AND TBRID=?4%4) AS p "
                                                 "WHERE %1.%2=?2 AND %1.TBRID=?3 AND %1.DYID=0%4")
                                      .arg(p.table, p.key, p.compared, names),
                                  params);
    if (linked == 0)
        return false;
    CountPage(db, context, page, bidder);
    work.commit();
    return true;
}

int UnlinkFeeItems(store::Database& db, const ReviewContext& context, FeePage page, qint64 bidder,
                   const QList<FeeComparisonRow>& rows)
{
    const PageTable p = TableOf(page);
    const QString sql =
        QStringLiteral("UPDATE %1 SET DYID=0, isLowBZ=0 WHERE TBRID=?1 AND DYID=?2").arg(p.table);
    store::UnitOfWork work(db);
    int unlinked = 0;
    for (const FeeComparisonRow& row : rows) {
        // A tax row's key is a DWGCF row's: acted on, it would unlink an unrelated fee of that number.
        if (!row.isTax && row.controlItem > 0)
            unlinked += db.execute(sql, {bidder, row.controlItem});
    }
    CountPage(db, context, page, bidder);
    work.commit();
    return unlinked;
}

int SetFeeMark(store::Database& db, const ReviewContext& context, qint64 bidder, const FeeComparisonRow& row,
               bool on)
{
    if (row.isTax || row.controlItem <= 0)
        return 0;
    store::UnitOfWork work(db);
    const int written =
        db.execute(QStringLiteral("UPDATE GF SET isLowBZ=?1 WHERE TBRID=?2 AND DYID=?3 AND XMMC IS NOT ?4"),
                   {on ? 1 : 0, bidder, row.controlItem, TaxRowName()});
    CountFeeDifferences(db, context, bidder);
    work.commit();
    return written;
}

} // namespace bidreview::review
