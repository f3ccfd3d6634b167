#include "review/materials/MaterialCounts.h"

#include "review/common/BatchBidders.h"
#include "store/Database.h"
#include "store/EvaluationParameterStore.h"
#include "store/Statement.h"
#include "store/UnitOfWork.h"

namespace bidreview::review {

namespace {

// ?1 the bidder, ?2 the control price, ?3 the threshold in percent, ?4 whether unmatched main
// materials count. A control price of 0 is no drop at all. A drop stated exactly at the threshold
// (16.40 to 13.94 is 15 %) may come out a hair below it in binary: the 1e-9 gives it back.
const QString kCount = QStringLiteral(
    "UPDATE TBR SET clerrCount="
    "(SELECT count(*) FROM YSJG y JOIN YSJG t ON t.TBRID=?1 AND t.DYID=y.CLID "
    "WHERE y.TBRID=?2 AND y.iszyxm<>0 AND ifnull(y.DJ,0)<>0 AND (y.DJ-ifnull(t.DJ,0))/y.DJ*100>=?3-1e-9)"
    "+iif(?4, (SELECT count(*) FROM YSJG y WHERE y.TBRID=?2 AND y.iszyxm<>0 AND NOT EXISTS "
    "(SELECT 1 FROM YSJG t WHERE t.TBRID=?1 AND t.DYID=y.CLID)), 0) "
    "WHERE TBRID=?1");

} // namespace

void CountMaterialFindings(store::Database& db, const ReviewContext& context, qint64 bidder)
{
    store::UnitOfWork work(db);
    store::Statement update(db, kCount);
    for (const qint64 t : BiddersOf(db, context.method, bidder)) {
        update.reset();
        update.bindAll({t, context.control, context.parameters.mainMaterialDropPercent,
                        context.parameters.showUnmatchedMaterials ? 1 : 0});
        update.run();
    }
    work.commit();
}

void SetShowUnmatchedMaterials(store::Database& db, core::EvaluationParameters& parameters,
                               ReviewContext& context, bool show)
{
    store::UnitOfWork work(db);
    core::EvaluationParameters changed = parameters;
    changed.showUnmatchedMaterials = show;
    store::SaveEvaluationParameters(db, changed);
    ReviewContext recount = context;
    recount.parameters.showUnmatchedMaterials = show;
    CountMaterialFindings(db, recount);
    work.commit();
    // Only what was stored is taken over.
    parameters.showUnmatchedMaterials = show;
    context.parameters.showUnmatchedMaterials = show;
}

} // namespace bidreview::review
