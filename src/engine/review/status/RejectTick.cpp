#include "review/status/RejectTick.h"

#include "review/status/RejectionCode.h"
#include "store/Database.h"

namespace bidreview::review {

bool ApplyRejectTick(store::Database& db, int stageCode, qint64 bidder, bool ticked)
{
    if (!IsTickCode(stageCode))
        return false;
    // The control price has no code; a tick on it would only be a stray click.
    return db.execute(QStringLiteral("UPDATE TBR SET FBLX=?1 WHERE TBRID=?2 AND IsYSZJ=0"),
                      {ticked ? stageCode : RejectionCode::InReview, bidder}) > 0;
}

} // namespace bidreview::review
