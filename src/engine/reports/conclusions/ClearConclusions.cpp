/*
 * Blanks eight conclusion columns of every TBR row inside one UnitOfWork, committed only after the
 * update statement returns.
 */
#include "reports/conclusions/ClearConclusions.h"

#include "store/Database.h"
#include "store/UnitOfWork.h"

namespace bidreview::reports {

void ClearConclusions(store::Database& db)
{
    store::UnitOfWork work(db);
    db.execute(QStringLiteral("UPDATE TBR SET xgxm_bz='', xgsl_bz='', bjfs_bz='', bkjzf_bz='', qtxm_bz='', "
                              "gfsj_bz='', zycl_bz='', jl_bz=''"));
    work.commit();
}

} // namespace bidreview::reports
