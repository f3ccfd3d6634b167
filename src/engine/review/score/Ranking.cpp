/*
 * Builds the list of recommended candidates. The comprehensive method ranks the counted bidders by
 * score, using the benchmark price from Benchmark. Every other method takes the cheapest bidders
 * in its lowest-price set. LoadRanking picks the path by params.evaluationMethod and labels each
 * returned row by position with RankLabel.
 */
#include "review/score/Ranking.h"

#include "core/ChineseNumber.h"
#include "core/EvaluationParameters.h"
#include "core/NumberText.h"
#include "review/score/Benchmark.h"
#include "review/status/BidderSets.h"
#include "store/Database.h"

namespace bidreview::review {

namespace {

store::RowSet CheapestInReview(store::Database& db, int method)
{
    const BidderCondition bidders = BidderSet(BidderUse::LowestPriceRanking, method, 0, 2);
    // kRecommendedBidders is bound first as ?1, the place limit, and the bidder set's own
    // parameters follow it.
    store::SqlParams params{kRecommendedBidders};
    // Example: totals 10, 20, 30 and 30 get places 1, 2, 3 and 3, so four rows come back, ordered
    // by total and then by TBRID.
    params += bidders.params;
    // rank() gives bidders tied in total the same place, so a tie with the third is listed as well.
    return db.query(QStringLiteral("SELECT TBR.* FROM TBR JOIN (SELECT TBRID, rank() OVER (ORDER BY GCZJ) AS"
                                   " place FROM TBR WHERE ") +
                        bidders.sql +
                        QStringLiteral(" AND TBR.GCZJ IS NOT NULL) AS ranked ON ranked.TBRID=TBR.TBRID"
                                       " WHERE ranked.place<=?1 ORDER BY TBR.GCZJ, TBR.TBRID"),
                    params);
}

store::RowSet ByScore(store::Database& db, const core::EvaluationParameters& params)
{
    const BidderCondition bidders = BidderSet(BidderUse::ComprehensiveRanking, params.evaluationMethod, 0, 2);
    // The benchmark is computed from the counted flags, so the window check must already have run.
    // The unrounded price is bound here, not the two-decimal J the scores use.
    store::SqlParams values{core::CutToFifteenDigits(BenchmarkPrice(db, params).price)};
    values += bidders.params;
    // Ties in score go to the total nearer the benchmark. Example: with a benchmark of 100, two
    // scores of 95 on totals 101 and 98 list 101 first, at distance 1 against 2.
    return db.query(QStringLiteral("SELECT TBR.*, ?1 AS JZJ, TBR.GCZJ-?1 AS pcje FROM TBR WHERE ") +
                        bidders.sql +
                        QStringLiteral(" AND TBR.isJZJCalc<>0"
                                       " ORDER BY TBR.Score DESC, abs(TBR.GCZJ-?1), TBR.TBRID"),
                    values);
}

} // namespace

QString RankLabel(int position)
{
    return QStringLiteral("第") + core::ChineseNumber(position) + QStringLiteral("中标侯选人");
}

Ranking LoadRanking(store::Database& db, const core::EvaluationParameters& params)
{
    Ranking ranking;
    // Any method value other than kComprehensiveMethod takes the lowest-price path.
    ranking.rows = params.evaluationMethod == core::EvaluationParameters::kComprehensiveMethod
                       ? ByScore(db, params)
                       : CheapestInReview(db, params.evaluationMethod);
    // Labels follow row positions starting at 1, so bidders tied in rank still get consecutive,
    // different labels.
    for (int i = 1; i <= ranking.rows.count(); ++i)
        ranking.labels.append(RankLabel(i));
    return ranking;
}

} // namespace bidreview::review
