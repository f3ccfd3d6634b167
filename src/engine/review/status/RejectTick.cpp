/*
 * Writes the reject tick of a bidder list into TBR.FBLX and logs every change it makes as a
 * decision record. ApplyRejectTick writes the screen's code, or code 0, whatever code the bidder
 * held before. ClearRejectTick undoes a tick only when the bidder holds exactly that screen's
 * code; otherwise it throws an EngineError that names the held code. Both read the old code first
 * so that RecordTick can log the code before and after, and both leave the control-price row
 * (IsYSZJ<>0) untouched.
 */
#include "review/status/RejectTick.h"

#include "core/EngineError.h"
#include "review/status/RejectionCode.h"
#include "store/Database.h"
#include "store/DecisionRecord.h"
#include "store/UnitOfWork.h"

#include <QVariant>

namespace bidreview::review {

namespace {

// The action text depends only on the new code: a change to code 0 is logged as an untick, any
// other code as a tick, and the stage is logged as the number in text.
void RecordTick(store::Database& db, int stageCode, qint64 bidder, int before, int after)
{
    store::RecordDecision(db, {.action = after == RejectionCode::InReview ? QStringLiteral("取消否决勾选")
                                                                          : QStringLiteral("否决勾选"),
                               .stage = QString::number(stageCode),
                               .bidder = bidder,
                               .objectTable = QStringLiteral("TBR"),
                               .objectKey = QString::number(bidder),
                               .before = QStringLiteral("FBLX=%1").arg(before),
                               .after = QStringLiteral("FBLX=%1").arg(after)});
}

} // namespace

bool ApplyRejectTick(store::Database& db, int stageCode, qint64 bidder, bool ticked)
{
    // Only codes 3 to 16 pass; 17 (price deviation) and 18 (result) return false before any unit
    // of work is opened.
    if (!IsTickCode(stageCode))
        return false;
    store::UnitOfWork work(db);
    // The control price has no code; a tick on it would only be a stray click.
    const QVariant before =
        db.scalar(QStringLiteral("SELECT FBLX FROM TBR WHERE TBRID=?1 AND IsYSZJ=0"), {bidder});
    // For example, stageCode 10 ticked writes 10, and unticked writes 0 even when the bidder held
    // 2 or 13.
    const int after = ticked ? stageCode : RejectionCode::InReview;
    // No changed row means there is no non-control bidder with that TBRID; the early return leaves
    // the unit of work uncommitted and logs nothing.
    if (db.execute(QStringLiteral("UPDATE TBR SET FBLX=?1 WHERE TBRID=?2 AND IsYSZJ=0"), {after, bidder}) ==
        0)
        return false;
    RecordTick(db, stageCode, bidder, before.toInt(), after);
    work.commit();
    return true;
}

void ClearRejectTick(store::Database& db, int stageCode, qint64 bidder)
{
    const QVariant held =
        db.scalar(QStringLiteral("SELECT FBLX FROM TBR WHERE TBRID=?1 AND IsYSZJ=0"), {bidder});
    // An invalid result means no bidder row with that TBRID, or only the control-price row.
    if (!held.isValid())
        throw core::EngineError(QStringLiteral("没有投标人 TBRID %1").arg(bidder));
    const int code = held.toInt();
    // Both conditions are needed: a bidder holding 17 on the price-deviation screen still throws,
    // because 17 is no tick code.
    if (code == stageCode && IsTickCode(stageCode)) {
        store::UnitOfWork work(db);
        // The FBLX=?3 guard repeats the check inside the statement itself.
        db.execute(QStringLiteral("UPDATE TBR SET FBLX=?1 WHERE TBRID=?2 AND IsYSZJ=0 AND FBLX=?3"),
                   {RejectionCode::InReview, bidder, stageCode});
        RecordTick(db, stageCode, bidder, code, RejectionCode::InReview);
        work.commit();
        return;
    }
    // Codes 0, 1 and 2 have no caption, so the parenthesised caption is left out of the message.
    const QString caption = RejectionCodeCaption(code);
    throw core::EngineError(
        QStringLiteral("投标人 %1 的状态代码是 %2%3，不是 %4，未作更改")
            .arg(bidder)
            .arg(code)
            .arg(caption.isEmpty() ? QString() : QStringLiteral("（") + caption + QStringLiteral("）"))
            .arg(stageCode));
}

} // namespace bidreview::review
