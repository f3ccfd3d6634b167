#include "review/status/RejectTick.h"

#include "core/EngineError.h"
#include "review/status/RejectionCode.h"
#include "store/Database.h"

#include <QVariant>

namespace bidreview::review {

bool ApplyRejectTick(store::Database& db, int stageCode, qint64 bidder, bool ticked)
{
    if (!IsTickCode(stageCode))
        return false;
    // The control price has no code; a tick on it would only be a stray click.
    return db.execute(QStringLiteral("UPDATE TBR SET FBLX=?1 WHERE TBRID=?2 AND IsYSZJ=0"),
                      {ticked ? stageCode : RejectionCode::InReview, bidder}) > 0;
}

void ClearRejectTick(store::Database& db, int stageCode, qint64 bidder)
{
    const QVariant held =
        db.scalar(QStringLiteral("SELECT FBLX FROM TBR WHERE TBRID=?1 AND IsYSZJ=0"), {bidder});
    if (!held.isValid())
        throw core::EngineError(QStringLiteral("没有投标人 TBRID %1").arg(bidder));
    const int code = held.toInt();
    if (code == stageCode && IsTickCode(stageCode)) {
        db.execute(QStringLiteral("UPDATE TBR SET FBLX=?1 WHERE TBRID=?2 AND IsYSZJ=0 AND FBLX=?3"),
                   {RejectionCode::InReview, bidder, stageCode});
        return;
    }
    const QString caption = RejectionCodeCaption(code);
    throw core::EngineError(
        QStringLiteral("投标人 %1 的状态代码是 %2%3，不是 %4，未作更改")
            .arg(bidder)
            .arg(code)
            .arg(caption.isEmpty() ? QString() : QStringLiteral("（") + caption + QStringLiteral("）"))
            .arg(stageCode));
}

} // namespace bidreview::review
