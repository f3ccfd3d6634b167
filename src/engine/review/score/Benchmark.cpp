/*
 * Computes the benchmark price from the mean of the counted bidders and the control price, marks
 * which bidders lie in the window around the control price, and builds the benchmark screen's
 * query. CheckBenchmarkWindow writes isJZJValid and isJZJCalc, and CountedAverage reads isJZJCalc,
 * so the window check has to run before BenchmarkPrice for the average to reflect it. All three
 * take B from ControlTotal.
 */
#include "review/score/Benchmark.h"

#include "core/EvaluationParameters.h"
#include "core/NumberText.h"
#include "review/score/ControlTotal.h"
#include "review/status/BidderSets.h"
#include "review/status/RejectionCode.h"
#include "store/Database.h"
#include "store/RowSet.h"
#include "store/UnitOfWork.h"

namespace bidreview::review {

namespace {

// Sums GCZJ and counts the rows in one query over the comprehensive-ranking bidder set, limited to
// rows whose counted flag is set.
double CountedAverage(store::Database& db, int method)
{
    const BidderCondition bidders = BidderSet(BidderUse::ComprehensiveRanking, method);
    store::RowSet rows = db.query(QStringLiteral("SELECT total(GCZJ), count(*) FROM TBR WHERE ") +
                                      bidders.sql + QStringLiteral(" AND isJZJCalc<>0"),
                                  bidders.params);
    const qint64 counted = rows.value(1).toLongLong();
    // A zero count returns 0 instead of dividing by zero. Three counted totals summing to 300 give
    // 100.
    return counted == 0 ? 0 : rows.value(0).toDouble() / double(counted);
}

} // namespace

BenchmarkFigures BenchmarkPrice(store::Database& db, const core::EvaluationParameters& params)
{
    BenchmarkFigures figures;
    figures.average = CountedAverage(db, params.evaluationMethod);
    // With no control price this is 0, so the price falls back to A x C.
    figures.controlPrice = ControlTotal(db).value_or(0);
    const double c = params.benchmarkC;
    // Example: A = 100, B = 120, K = 0.95, C = 0.5 gives 100 x 0.5 + 120 x 0.95 x 0.5 = 50 + 57 =
    // 107.
    figures.price = figures.average * c + figures.controlPrice * params.benchmarkK * (1 - c);
    return figures;
}

void CheckBenchmarkWindow(store::Database& db, const core::EvaluationParameters& params)
{
    store::UnitOfWork work(db);
    // Runs before any UPDATE, so a missing control price throws with no flag yet changed.
    const double control = RequireControlTotal(db);
    // Clears every row first, so a bidder that left the window does not keep an old flag.
    db.execute(QStringLiteral("UPDATE TBR SET isJZJValid=0"));
    // No IsYSZJ condition: the control price's own row is inside when the window reaches 1 x B.
    db.execute(QStringLiteral("UPDATE TBR SET isJZJValid=1 WHERE GCZJ>=?1 AND GCZJ<=?2"),
               {core::CutToFifteenDigits(control * params.benchmarkLowerFactor),
                core::CutToFifteenDigits(control * params.benchmarkUpperFactor)});
    // Recomputed from the window for every row, so any hand-set counted tick is replaced each time
    // the check runs.
    db.execute(QStringLiteral("UPDATE TBR SET isJZJCalc=iif(isJZJValid<>0 AND FBLX<>?1, 1, 0)"),
               {RejectionCode::VoidBid});
    work.commit();
}

BoundSql BenchmarkBiddersQuery(store::Database& db)
{
    // The iif guards the division when KZJ is 0. Example: KZJ 200 and GCZJ 180 give CE 20 and ZB
    // 100 - 20 / 200 x 100 = 90.
    return {QStringLiteral(
                "SELECT TBR.*, ?1 AS KZJ, ?1-TBR.GCZJ AS CE, iif(?1=0, 0, 100-(?1-TBR.GCZJ)/?1*100) AS ZB,"
                " iif(TBR.FBLX=2, 1, 0) AS isFB FROM TBR WHERE TBR.IsYSZJ=0 ORDER BY TBR.TBRID"),
            {ControlTotal(db).value_or(0)}};
}

} // namespace bidreview::review
