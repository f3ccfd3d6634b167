/*
 * Computes J, writes each bidder's Q value and score into TBR, and logs one decision for the run.
 * ComputeScores gets the benchmark from BenchmarkPrice and rounds it to J through ShownBenchmark.
 * It then measures both the Q choice and the score against J. SaveParametersAndComputeScores
 * stores the parameters first in the same unit of work, so the stored parameters are the ones the
 * scores were computed from.
 */
#include "review/score/Scores.h"

#include "core/EvaluationParameters.h"
#include "core/NumberParse.h"
#include "core/NumberText.h"
#include "store/Database.h"
#include "store/DecisionRecord.h"
#include "store/EvaluationParameterStore.h"
#include "store/RowSet.h"
#include "store/UnitOfWork.h"

namespace bidreview::review {

namespace {

void AssignQValues(store::Database& db, const core::EvaluationParameters& params, double j)
{
    // Example: with J = 100, above Q 0.8 and below Q 0.5, a total of 100 gets 0.8 because equality
    // counts as above, and 99 gets 0.5. A NULL total fails the comparison and gets the below Q.
    db.execute(QStringLiteral("UPDATE TBR SET QValue=iif(GCZJ>=?1, ?2, ?3) WHERE IsYSZJ=0"),
               {core::CutToFifteenDigits(j), core::CutToFifteenDigits(params.aboveBenchmarkQ),
                core::CutToFifteenDigits(params.belowBenchmarkQ)});
}

// The price part counts from the full scores, not from the bidder's own: taken from its own, the
// period and quality scores would cancel and an edited score would change nothing.
void AssignScores(store::Database& db, const core::EvaluationParameters& params, double j)
{
    // Guards the division by J. A benchmark of 0.004 shows as 0.00, so J is 0 and every score is
    // 0.
    if (j == 0) {
        db.execute(QStringLiteral("UPDATE TBR SET Score=0 WHERE IsYSZJ=0"));
        return;
    }
    // Example: J = 100, full scores 10 and 10, bidder GQScore 10, ZLScore 8, total 105, Q 0.8.
    // That gives 18 + (80 - 5 x 0.8) = 18 + 76 = 94. A NULL total leaves the score NULL.
    db.execute(QStringLiteral("UPDATE TBR SET Score=GQScore+ZLScore+(100-?2-?3-abs(GCZJ-?1)/?1*100*QValue)"
                              " WHERE IsYSZJ=0"),
               {core::CutToFifteenDigits(j), core::CutToFifteenDigits(params.periodScore),
                core::CutToFifteenDigits(params.qualityScore)});
}

} // namespace

double ShownBenchmark(double benchmark)
{
    // Example: 98765.4321 is formatted as 98765.43 and read back as that number.
    return core::ParseFloat(core::FormatDecimals(2, benchmark));
}

namespace {

// One row for the whole computation: J and every bidder's score.
void RecordScores(store::Database& db, double shownBenchmark)
{
    // Each entry reads "TBRID: Q=... 得分=...". Entries are joined with "；", and null values show as
    // empty text.
    QStringList scores;
    store::RowSet rows =
        db.query(QStringLiteral("SELECT TBRID, QValue, Score FROM TBR WHERE IsYSZJ=0 ORDER BY TBRID"));
    for (; !rows.atEnd(); rows.next())
        scores << QStringLiteral("%1: Q=%2 得分=%3")
                      .arg(rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toString());
    store::RecordDecision(db, {.action = QStringLiteral("计算基准价及得分"),
                               .objectTable = QStringLiteral("TBR"),
                               .after = QStringLiteral("J=") + core::FormatDecimals(2, shownBenchmark, true) +
                                        QStringLiteral("；") + scores.join(QStringLiteral("；"))});
}

} // namespace

ScoreFigures ComputeScores(store::Database& db, const core::EvaluationParameters& params)
{
    // The Q values are written before the scores because the score expression reads QValue from
    // the row.
    store::UnitOfWork work(db);
    ScoreFigures figures;
    figures.benchmark = BenchmarkPrice(db, params);
    figures.shownBenchmark = ShownBenchmark(figures.benchmark.price);
    AssignQValues(db, params, figures.shownBenchmark);
    AssignScores(db, params, figures.shownBenchmark);
    RecordScores(db, figures.shownBenchmark);
    work.commit();
    return figures;
}

ScoreFigures SaveParametersAndComputeScores(store::Database& db, const core::EvaluationParameters& params)
{
    store::UnitOfWork work(db);
    // If the save throws, ComputeScores never runs.
    store::SaveEvaluationParameters(db, params);
    const ScoreFigures figures = ComputeScores(db, params);
    work.commit();
    return figures;
}

} // namespace bidreview::review
