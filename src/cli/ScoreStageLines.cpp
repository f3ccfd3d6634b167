/*
 * Turns the result of the score stage into the same line form the other review stages print. Each
 * scored bidder becomes a value list aligned with kKeys. That list becomes either a JSON object
 * keyed by kKeys or a tab line whose first four cells are bare.
 */
#include "ScoreStageLines.h"

#include "JsonRows.h"
#include "LineField.h"
#include "review/score/ScoreStage.h"

namespace bidreview::cli {

namespace {

// This order must match ValuesOf position by position: PlainLine and JsonObject pair keys and
// values by index.
const QStringList kKeys{QStringLiteral("stage"),     QStringLiteral("TBRID"),  QStringLiteral("TBR"),
                        QStringLiteral("FBLX"),      QStringLiteral("GCZJ"),   QStringLiteral("isJZJValid"),
                        QStringLiteral("isJZJCalc"), QStringLiteral("QValue"), QStringLiteral("Score"),
                        QStringLiteral("rank")};
// The first four are printed bare, the others as NAME=VALUE.
constexpr int kBareColumns = 4;

QVariantList ValuesOf(const review::ScoredBidder& bidder)
{
    // The two flags are converted to int so they print as 1 or 0. The first value is always the
    // stage name "score".
    return {QStringLiteral("score"), bidder.bidder,       bidder.name,   bidder.code,  bidder.total,
            int(bidder.inWindow),    int(bidder.counted), bidder.qValue, bidder.score, bidder.rankLabel};
}

QString PlainLine(const QVariantList& values)
{
    QStringList cells;
    for (int c = 0; c < kKeys.size(); ++c) {
        // A null value prints as an empty cell, for example "rank=".
        const QString text = values.at(c).isNull() ? QString() : LineField(values.at(c).toString());
        cells << (c < kBareColumns ? text : kKeys.at(c) + QLatin1Char('=') + text);
    }
    return cells.join(QLatin1Char('\t'));
}

} // namespace

QStringList ScoreStageLines(const review::ScoreStageResult& result, bool json)
{
    QStringList lines;
    for (const review::ScoredBidder& bidder : result.bidders) {
        const QVariantList values = ValuesOf(bidder);
        lines << (json ? JsonObject(kKeys, values) : PlainLine(values));
    }
    return lines;
}

} // namespace bidreview::cli
