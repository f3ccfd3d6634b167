#pragma once

#include "store/RowSet.h"

#include <QString>
#include <QStringList>

namespace bidreview::core {
struct EvaluationParameters;
}
namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// How many of the cheapest bidders the lowest-price method recommends.
inline constexpr int kRecommendedBidders = 3;

// "第" + the Chinese numeral of the position + "中标侯选人": 第一中标侯选人 for position 1.
QString RankLabel(int position);

// The recommended candidates of "评审结果", in rank order, with the label of each row (labels[i]
// belongs to row i), for the grid's column "SX".
struct Ranking
{
    store::RowSet rows;
    QStringList labels;
};

// Lowest-price method: the three cheapest bidders still in review (code 0; a bidder rejected at any
// stage, the committee's last ones included, is no candidate), those tied with the third listed
// too; a bidder without a total is none. Comprehensive method: every counted bidder that is not void,
// by score (highest first), then by distance to the unrounded benchmark (closest first), with the
// extra columns JZJ (the benchmark) and pcje (total - benchmark). Equal ranks keep TBRID order. Every
// TBR column comes along. Only reads.
Ranking LoadRanking(store::Database& db, const core::EvaluationParameters& params);

} // namespace bidreview::review
