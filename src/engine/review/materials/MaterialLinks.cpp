/*
 * Links a bidder's resources (YSJG rows) to control-price resources through DYID, and removes such
 * links. LinkMaterial checks both keys, asks through the Prompter only when the resource is
 * already linked, and then writes inside a unit of work. UnlinkMaterial clears DYID on the
 * bidder's resources of the unit projects tied to the control resource.
 */
#include "review/materials/MaterialLinks.h"

#include "core/Prompter.h"
#include "store/Database.h"
#include "store/UnitOfWork.h"

namespace bidreview::review {

QString RelinkMaterialQuestion()
{
    return QStringLiteral(
        "当前材料已经对应预算文件中的另外一条材料，是否取消现有对应关系，重新对应到当前选择的预算材料？");
}

bool LinkMaterial(store::Database& db, const ReviewContext& context, qint64 bidder, qint64 bidderMaterial,
                  qint64 controlMaterial, core::Prompter& prompter)
{
    if (bidderMaterial <= 0 || controlMaterial <= 0)
        return false;
    // ifnull turns an unlinked DYID into 0. A null result therefore means only that the bidder has
    // no such resource.
    const QVariant link =
        db.scalar(QStringLiteral("SELECT ifnull(DYID,0) FROM YSJG WHERE CLID=?1 AND TBRID=?2"),
                  {bidderMaterial, bidder});
    const bool isControl = db.scalar(QStringLiteral("SELECT count(*) FROM YSJG WHERE CLID=?1 AND TBRID=?2"),
                                     {controlMaterial, context.control})
                               .toInt() > 0;
    if (link.isNull() || !isControl)
        return false;
    // Asked before the unit of work: nothing waits on the user with the database held.
    if (link.toLongLong() > 0 && prompter.ask(RelinkMaterialQuestion()) != core::Prompter::Answer::Yes)
        return false;
    store::UnitOfWork work(db);
    // The result is true only when a row was actually changed.
    const int linked = db.execute(QStringLiteral("UPDATE YSJG SET DYID=?1 WHERE CLID=?2 AND TBRID=?3"),
                                  {controlMaterial, bidderMaterial, bidder});
    work.commit();
    return linked > 0;
}

int UnlinkMaterial(store::Database& db, const ReviewContext& context, qint64 bidder, qint64 controlMaterial)
{
    if (controlMaterial <= 0)
        return 0;
    store::UnitOfWork work(db);
    // The subquery finds the bidder's unit projects (u) whose DYID is the unit project that holds
    // the control resource (y). Only the bidder's rows in those projects that point at the
    // resource are set back to 0.
    const int unlinked =
        db.execute(QStringLiteral("UPDATE YSJG SET DYID=0 WHERE TBRID=?1 AND DYID=?2 AND DWGCID IN "
                                  "(SELECT u.DWGCID FROM DWGC u JOIN YSJG y ON y.DWGCID=u.DYID "
                                  "WHERE u.TBRID=?1 AND y.CLID=?2 AND y.TBRID=?3)"),
                   {bidder, controlMaterial, context.control});
    work.commit();
    return unlinked;
}

} // namespace bidreview::review
