/*
 * Declares a bid void or cancels that, asking through a Prompter and logging each change as a
 * decision. DeclareBidVoid checks the bidder, lets the caller choose reasons, and asks for
 * confirmation. It then sets FBLX to the void code and recalls reserves when too few bidders
 * remain in review. CancelBidVoid puts a void bid back in review and ranks the reserves again.
 * Every question is asked before the unit of work opens.
 */
#include "review/status/BidVoid.h"

#include "core/Prompter.h"
#include "review/status/RejectionCode.h"
#include "review/status/Reserves.h"
#include "store/Database.h"
#include "store/DecisionRecord.h"
#include "store/RowSet.h"
#include "store/UnitOfWork.h"

namespace bidreview::review {

namespace {

int BiddersInReview(store::Database& db)
{
    // Counts only rows whose code is InReview, leaving out the control-price row.
    return db
        .scalar(QStringLiteral("SELECT count(*) FROM TBR WHERE IsYSZJ=0 AND FBLX=?1"),
                {RejectionCode::InReview})
        .toInt();
}

// Read at record time, so the record carries whatever reasons the row holds when the code changes.
QString StoredReasons(store::Database& db, qint64 bidder)
{
    return db.scalar(QStringLiteral("SELECT FByS FROM TBR WHERE TBRID=?1"), {bidder}).toString();
}

void RecordVoid(store::Database& db, qint64 bidder, const QString& action, int before, int after)
{
    store::RecordDecision(db, {.action = action,
                               .stage = QString::number(RejectionCode::VoidBid),
                               .bidder = bidder,
                               .objectTable = QStringLiteral("TBR"),
                               .objectKey = QString::number(bidder),
                               .before = QStringLiteral("FBLX=%1").arg(before),
                               .after = QStringLiteral("FBLX=%1").arg(after),
                               .reason = StoredReasons(db, bidder)});
}

// Has no IsYSZJ filter. Callers pass a bidder already checked, and a missing row reads as 0.
int CodeOf(store::Database& db, qint64 bidder)
{
    return db.scalar(QStringLiteral("SELECT FBLX FROM TBR WHERE TBRID=?1"), {bidder}).toInt();
}

} // namespace

QString DeclareVoidQuestion(const QString& bidderName)
{
    return QStringLiteral("确认要将以下投标人\n  投标人:  ") + bidderName + QStringLiteral("\r\n设为废标吗?");
}

VoidOutcome DeclareBidVoid(store::Database& db, qint64 bidder, core::Prompter& prompter,
                           const ChooseRejectionReasonsFn& chooseReasons)
{
    store::RowSet row =
        db.query(QStringLiteral("SELECT TBRID, TBR FROM TBR WHERE TBRID=?1 AND IsYSZJ=0"), {bidder});
    // A missing id and the control-price row are treated the same: inform and stop.
    if (row.isEmpty()) {
        prompter.inform(QString::fromUtf16(kNoBidderChosenMessage));
        return VoidOutcome::NotDeclared;
    }
    // An empty chooseReasons skips the choice. A false return cancels before the confirmation is
    // asked.
    if (chooseReasons && !chooseReasons(bidder))
        return VoidOutcome::NotDeclared;
    if (prompter.ask(DeclareVoidQuestion(row.value(QStringLiteral("TBR")).toString())) !=
        core::Prompter::Answer::Yes)
        return VoidOutcome::NotDeclared;

    store::UnitOfWork work(db);
    // The previous code is captured for the record before the UPDATE overwrites it.
    const int before = CodeOf(db, bidder);
    db.execute(QStringLiteral("UPDATE TBR SET FBLX=?1 WHERE TBRID=?2"), {RejectionCode::VoidBid, bidder});
    RecordVoid(db, bidder, QStringLiteral("设为废标"), before, RejectionCode::VoidBid);
    const int left = BiddersInReview(db);
    // If at least kMinimumBiddersInReview remain in review, nothing more is needed.
    if (left >= kMinimumBiddersInReview) {
        work.commit();
        return VoidOutcome::Declared;
    }
    // Recalls enough reserves to refill to kBiddersInReview, not only to the minimum.
    RecallReserves(db, kBiddersInReview - left);
    // Committed before the message, so the change is stored before the user is told.
    work.commit();
    prompter.inform(QString::fromUtf16(kFewerThanThreeMessage));
    return VoidOutcome::DeclaredReturnToBidders;
}

bool CancelBidVoid(store::Database& db, qint64 bidder, core::Prompter& prompter)
{
    const QVariant code =
        db.scalar(QStringLiteral("SELECT FBLX FROM TBR WHERE TBRID=?1 AND IsYSZJ=0"), {bidder});
    // Null covers both a missing bidder and the control-price row. Any code other than void
    // returns false without asking.
    if (code.isNull() || code.toInt() != RejectionCode::VoidBid)
        return false;
    if (prompter.ask(QString::fromUtf16(kCancelVoidQuestion)) != core::Prompter::Answer::Yes)
        return false;
    store::UnitOfWork work(db);
    db.execute(QStringLiteral("UPDATE TBR SET FBLX=?1 WHERE TBRID=?2"), {RejectionCode::InReview, bidder});
    RecordVoid(db, bidder, QStringLiteral("取消废标"), RejectionCode::VoidBid, RejectionCode::InReview);
    // The reserves are ranked again in the same unit of work that returns this bidder to review.
    RankReserves(db);
    work.commit();
    return true;
}

} // namespace bidreview::review
