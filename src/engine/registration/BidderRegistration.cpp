/*
 * Adds bidders and deletes them. RegisterBidder inserts a TBR row and copies the control price's
 * project rows for the new bidder. DeleteOneBidder clears a bidder's project rows and, when asked,
 * the bidder row and its dependent data. DeleteBidder and DeleteBidders wrap this in units of work
 * and never touch the control price row. Each public function opens its own UnitOfWork, so
 * DeleteBidders nests one DeleteBidder unit per bidder inside its own.
 */
#include "registration/BidderRegistration.h"

#include "bidfile/ProjectData.h"
#include "registration/ControlProject.h"
#include "review/status/RejectionCode.h"
#include "review/status/Reserves.h"
#include "store/Database.h"
#include "store/DecisionRecord.h"
#include "store/RowSet.h"
#include "store/RowWriter.h"
#include "store/UnitOfWork.h"

#include <QList>

namespace bidreview::registration {

namespace {

// Reads the first column of every row as an integer. The RowSet is taken by value and advanced to
// its end.
QList<qint64> Column(store::RowSet rows)
{
    QList<qint64> values;
    for (; !rows.atEnd(); rows.next())
        values.append(rows.value(0).toLongLong());
    return values;
}

void DeleteOneBidder(store::Database& db, qint64 bidder, bool deleteBidderRow)
{
    // Written first, while the bidder's name can still be read.
    store::RecordDecision(
        db, {.action = deleteBidderRow ? QStringLiteral("删除投标人") : QStringLiteral("清除投标文件"),
             .bidder = bidder,
             .objectTable = QStringLiteral("TBR"),
             .objectKey = QString::number(bidder)});
    // Each project's content is deleted before the GCMS rows themselves, while their XMIDs can
    // still be queried.
    for (const qint64 project :
         Column(db.query(QStringLiteral("SELECT XMID FROM GCMS WHERE TBRID=?1"), {bidder})))
        bidfile::DeleteProjectContent(db, project);
    db.execute(QStringLiteral("DELETE FROM GCMS WHERE TBRID=?1"), {bidder});
    if (!deleteBidderRow)
        return;
    // Verdicts and material prices of a bidder that no longer exists would only turn up in later counts.
    db.execute(QStringLiteral("DELETE FROM FENSHU WHERE TBRID=?1"), {bidder});
    db.execute(QStringLiteral("DELETE FROM TBRCLSB WHERE TBRID=?1"), {bidder});
    // The IsYSZJ=0 condition keeps the control price row even if its id reaches this function.
    db.execute(QStringLiteral("DELETE FROM TBR WHERE TBRID=?1 AND IsYSZJ=0"), {bidder});
}

} // namespace

qint64 RegisterBidder(store::Database& db, const QString& name)
{
    // A blank name returns before the unit of work opens, so nothing is written.
    if (name.trimmed().isEmpty())
        return 0;
    store::UnitOfWork work(db);
    const qint64 bidder = store::RowWriter(db, QStringLiteral("TBR"))
                              .set(QStringLiteral("IsYSZJ"), 0)
                              .set(QStringLiteral("TBR"), name)
                              .set(QStringLiteral("TBDW"), name)
                              .set(QStringLiteral("FBLX"), review::RejectionCode::Registration)
                              .insert();
    const qint64 control = ControlPriceId(db);
    // The copies are made only when a control price row exists. Each copy gets DYID set to the
    // control project's XMID and is inserted in XMID order, so the bidder's rows follow the
    // control price's order.
    if (control > 0)
        db.execute(
            QStringLiteral("INSERT INTO GCMS (XMMC, TBRID, JJLX, ZYLB, DYID)"
                           " SELECT XMMC, ?1, JJLX, ZYLB, XMID FROM GCMS WHERE TBRID=?2 ORDER BY XMID"),
            {bidder, control});
    store::RecordDecision(db, {.action = QStringLiteral("增加投标人"),
                               .bidder = bidder,
                               .objectTable = QStringLiteral("TBR"),
                               .objectKey = QString::number(bidder),
                               .after = name});
    work.commit();
    return bidder;
}

void DeleteBidder(store::Database& db, qint64 bidder, bool deleteBidderRow)
{
    // kAllBidderOwners is -2, so this guard never catches it; that case is handled below, where
    // the control price is excluded in the query.
    if (bidder > 0 && bidder == ControlPriceId(db))
        return; // the control price goes with its projects, never as a bidder
    store::UnitOfWork work(db);
    if (bidder == kAllBidderOwners) {
        // With no control price, ControlPriceId is 0, and every owner of project rows is taken.
        const QList<qint64> owners =
            Column(db.query(QStringLiteral("SELECT DISTINCT TBRID FROM GCMS WHERE TBRID<>?1 ORDER BY TBRID"),
                            {ControlPriceId(db)}));
        for (const qint64 owner : owners)
            DeleteOneBidder(db, owner, deleteBidderRow);
    } else {
        DeleteOneBidder(db, bidder, deleteBidderRow);
    }
    work.commit();
}

void DeleteBidders(store::Database& db, const QList<qint64>& bidders)
{
    store::UnitOfWork work(db);
    for (const qint64 bidder : bidders)
        DeleteBidder(db, bidder, true);
    // Reserves are ranked once, after all the deletions, inside the same unit of work.
    review::RankReserves(db);
    work.commit();
}

} // namespace bidreview::registration
