/*
 * Sets up the status fixture with the comprehensive evaluation method and adds raw access to
 * single TBR cells. The column name is joined into the statement text, while the value and the
 * bidder id are bound as ?1 and ?2.
 */
#include "ScoreFixture.h"

namespace bidreview::scoretest {

ScoreFixture::ScoreFixture(double controlPrice) : StatusFixture(controlPrice)
{
    params.evaluationMethod = core::EvaluationParameters::kComprehensiveMethod;
}

void ScoreFixture::set(qint64 bidder, const QString& column, const QVariant& value)
{
    db().execute(QStringLiteral("UPDATE TBR SET ") + column + QStringLiteral("=?1 WHERE TBRID=?2"),
                 {value, bidder});
}

QVariant ScoreFixture::tbr(qint64 bidder, const QString& column)
{
    return db().scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM TBR WHERE TBRID=?1"),
                       {bidder});
}

// Adds the bidder through the status fixture, then sets isJZJCalc to 1 so it enters the benchmark
// average.
qint64 ScoreFixture::addCounted(double total, int code)
{
    const qint64 bidder = addBidder(total, code);
    set(bidder, QStringLiteral("isJZJCalc"), 1);
    return bidder;
}

} // namespace bidreview::scoretest
