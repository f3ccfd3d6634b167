#include "review/status/BidderSets.h"

#include "core/EvaluationParameters.h"
#include "review/status/RejectionCode.h"
#include "store/Database.h"
#include "store/RowSet.h"

namespace bidreview::review {

namespace {

bool IsLowestPrice(int method)
{
    return method != core::EvaluationParameters::kComprehensiveMethod;
}

QString Placeholder(int number)
{
    return QLatin1Char('?') + QString::number(number);
}

// Code 0, or a code at or beyond the stage: still listed, ticked at its own stage.
BidderCondition FromStage(const QString& c, int stageCode, int first)
{
    return {QStringLiteral("(") + c + QStringLiteral("FBLX=0 OR ") + c + QStringLiteral("FBLX>=") +
                Placeholder(first) + QLatin1Char(')'),
            {stageCode}};
}

BidderCondition NotVoid(const QString& c)
{
    return {c + QStringLiteral("FBLX<>") + QString::number(RejectionCode::VoidBid), {}};
}

BidderCondition UseCondition(BidderUse use, int method, int stageCode, int first, const QString& alias)
{
    const QString c = alias + QLatin1Char('.');
    switch (use) {
    case BidderUse::ReviewScreen:
        if (!IsLowestPrice(method))
            return NotVoid(c);
        {
            BidderCondition condition = FromStage(c, stageCode, first);
            condition.sql += QStringLiteral(" AND ") + NotVoid(c).sql;
            return condition;
        }
    case BidderUse::JudgesReview:
        return FromStage(c, stageCode, first);
    case BidderUse::DeviationGrid:
        return FromStage(c, RejectionCode::PriceDeviation, first);
    case BidderUse::Batch:
        return {QLatin1Char('(') + BatchBidderFilter(method, alias) + QLatin1Char(')'), {}};
    case BidderUse::LowestPriceRanking:
        // Still in review at the result stage, which no tick writes: in effect code 0. Counting from
        // the last review screen instead would recommend bidders the committee rejected there.
        return FromStage(c, RejectionCode::Result, first);
    case BidderUse::ComprehensiveRanking:
        return NotVoid(c);
    case BidderUse::Reserves:
        return {c + QStringLiteral("FBLX IN (0,1)"), {}};
    }
    return {QStringLiteral("1=0"), {}};
}

} // namespace

BidderCondition BidderSet(BidderUse use, int method, int stageCode, int firstParameter, const QString& alias)
{
    BidderCondition condition = UseCondition(use, method, stageCode, firstParameter, alias);
    condition.sql = alias + QStringLiteral(".IsYSZJ=0 AND ") + condition.sql;
    return condition;
}

QString BatchBidderFilter(int method, const QString& alias)
{
    const QString c = alias + QLatin1Char('.');
    // The method only decides whether void bids are included; everything else is the same text.
    const QString voidBids = IsLowestPrice(method) ? c + QStringLiteral("FBLX=2") : QStringLiteral("1=1");
    return c + QStringLiteral("IsYSZJ=0 AND (") + c + QStringLiteral("FBLX>3 OR ") + voidBids +
           QStringLiteral(" OR ") + c + QStringLiteral("FBLX=0)");
}

store::RowSet QueryReviewBidders(store::Database& db, int stageCode, int method)
{
    BidderCondition condition = BidderSet(BidderUse::ReviewScreen, method, stageCode, 3);
    store::SqlParams params{stageCode, QStringLiteral("设为废标")};
    params += condition.params;
    return db.query(QStringLiteral("SELECT TBR.*, (TBR.FBLX=?1) AS fjtb, ?2 AS setfb FROM TBR WHERE ") +
                        condition.sql + QStringLiteral(" ORDER BY TBR.TBRID"),
                    params);
}

} // namespace bidreview::review
