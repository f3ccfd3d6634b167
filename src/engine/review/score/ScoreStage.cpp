/*
 * Runs the score stage end to end: the window check, the scores, and then each bidder read back
 * with its rank label. The window and scores share one unit of work and are committed before the
 * ranking is loaded, so the ranking sees the new flags and scores.
 */
#include "review/score/ScoreStage.h"

#include "review/score/Ranking.h"
#include "store/Database.h"
#include "store/RowSet.h"
#include "store/UnitOfWork.h"

#include <QHash>

namespace bidreview::review {

namespace {

// Maps TBRID to rank label. Bidders the ranking does not list get no entry.
QHash<qint64, QString> LabelsByBidder(store::Database& db, const core::EvaluationParameters& params)
{
    const Ranking ranking = LoadRanking(db, params);
    QHash<qint64, QString> labels;
    for (int i = 0; i < ranking.rows.count(); ++i)
        labels.insert(ranking.rows.valueAt(i, QStringLiteral("TBRID")).toLongLong(), ranking.labels.at(i));
    return labels;
}

QList<ScoredBidder> ScoredBidders(store::Database& db, const QHash<qint64, QString>& labels)
{
    QList<ScoredBidder> bidders;
    store::RowSet rows =
        db.query(QStringLiteral("SELECT TBRID, TBR, FBLX, GCZJ, isJZJValid, isJZJCalc, QValue,"
                                " Score FROM TBR WHERE IsYSZJ=0 ORDER BY TBRID"));
    for (; !rows.atEnd(); rows.next()) {
        const qint64 id = rows.value(0).toLongLong();
        // labels.value yields an empty QString for an unlisted bidder. toBool turns a null flag
        // into false, while total, Q value and score stay as QVariants and keep null.
        bidders.append({id, rows.value(1).toString(), rows.value(2).toInt(), rows.value(3),
                        rows.value(4).toBool(), rows.value(5).toBool(), rows.value(6), rows.value(7),
                        labels.value(id)});
    }
    return bidders;
}

} // namespace

ScoreStageResult RunScoreStage(store::Database& db, const core::EvaluationParameters& params)
{
    store::UnitOfWork work(db);
    // Must come first, because ComputeScores takes its average over the counted flags this check
    // sets.
    CheckBenchmarkWindow(db, params);
    ScoreStageResult result;
    result.figures = ComputeScores(db, params);
    work.commit();
    // Read after the commit, outside the unit of work.
    result.bidders = ScoredBidders(db, LabelsByBidder(db, params));
    return result;
}

} // namespace bidreview::review
