#pragma once

#include "store/SqlValue.h"

#include <QString>

namespace bidreview::store {
class Database;
class RowSet;
} // namespace bidreview::store

namespace bidreview::review {

// A WHERE condition on TBR choosing a set of bidders, with the values it binds. Its placeholders
// are numbered from the firstParameter the caller asked for, so it can be appended to a statement
// that binds values of its own: params go after the statement's.
struct BidderCondition
{
    QString sql;
    store::SqlParams params;
};

// Which bidders a use of the bidder list takes into account.
enum class BidderUse {
    ReviewScreen,         // bidder list of a review screen with the stage code (7 to 16)
    JudgesReview,         // the judges' reviews, codes 4 to 6
    DeviationGrid,        // "报价偏差评审", code 17
    Batch,                // batch checks, conclusions and most reports (BatchBidderFilter)
    LowestPriceRanking,   // result ranking of the lowest-price method: in review at the result stage
    ComprehensiveRanking, // result ranking and benchmark of the comprehensive method
    Reserves,             // reserve ranking
};

// The bidders of that use under the evaluation method (0 lowest price, 1 comprehensive) at the stage
// given; the control price is never among them. `alias` qualifies the columns ("t" for "TBR t").
BidderCondition BidderSet(BidderUse use, int method, int stageCode = 0, int firstParameter = 1,
                          const QString& alias = QStringLiteral("TBR"));

// The bidders of batch checks, conclusions and reports: everyone but the reserve bidders and those
// rejected at registration in the lowest-price method; every bidder in the comprehensive method.
QString BatchBidderFilter(int method, const QString& alias = QStringLiteral("TBR"));

// The rows of a review screen's bidder list: every TBR column plus fjtb (the reject tick: FBLX equals
// the stage code) and setfb ("设为废标"), by TBRID.
store::RowSet QueryReviewBidders(store::Database& db, int stageCode, int method);

} // namespace bidreview::review
