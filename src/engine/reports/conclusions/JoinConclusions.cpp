/*
 * Writes jl_bz for each bidder of the batch by reading a fixed list of conclusion columns from its
 * TBR row and joining the non-empty ones with kLineEnd. All updates run inside one UnitOfWork.
 */
#include "reports/conclusions/JoinConclusions.h"

#include "core/EvaluationParameters.h"
#include "review/common/BatchBidders.h"
#include "review/common/ConclusionLines.h"
#include "store/Database.h"
#include "store/RowSet.h"
#include "store/UnitOfWork.h"

#include <QStringList>

namespace bidreview::reports {

using review::kLineEnd;

namespace {

QString JoinedText(store::Database& db, const QStringList& columns, qint64 bidder)
{
    // Column names come only from the fixed list below. A bidder with no TBR row gives an empty
    // set, so the loop never runs and jl_bz becomes empty.
    const store::RowSet row = db.query(
        QStringLiteral("SELECT %1 FROM TBR WHERE TBRID=?1").arg(columns.join(QLatin1Char(','))), {bidder});
    QStringList texts;
    for (int i = 0; i < columns.size() && !row.isEmpty(); ++i) {
        const QString text = row.value(i).toString();
        if (!text.isEmpty())
            texts << text;
    }
    return texts.join(QString::fromUtf16(kLineEnd));
}

} // namespace

void JoinConclusions(store::Database& db, int method)
{
    // List order is the order of the texts in jl_bz; the lowest-price method appends its four
    // columns at the end.
    QStringList columns{QStringLiteral("bkjzf_bz"), QStringLiteral("gfsj_bz"), QStringLiteral("qtxm_bz"),
                        QStringLiteral("zycl_bz"),  QStringLiteral("bjfs_bz"), QStringLiteral("xgsl_bz"),
                        QStringLiteral("xgxm_bz")};
    if (method == core::EvaluationParameters::kLowestPriceMethod)
        columns << QStringLiteral("zyfbfx_bz") << QStringLiteral("zycsxm_bz") << QStringLiteral("hlxfbfx_bz")
                << QStringLiteral("hlxcsxm_bz");
    store::UnitOfWork work(db);
    // Each bidder is read and updated in turn. If any statement throws, commit is never reached.
    for (const qint64 t : review::BatchBidders(db, method))
        db.execute(QStringLiteral("UPDATE TBR SET jl_bz=?1 WHERE TBRID=?2"), {JoinedText(db, columns, t), t});
    work.commit();
}

} // namespace bidreview::reports
