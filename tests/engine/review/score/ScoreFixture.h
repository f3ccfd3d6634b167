#pragma once

#include "core/EvaluationParameters.h"
#include "review/status/StatusFixture.h"

#include <QString>
#include <QVariant>

namespace bidreview::scoretest {

// The status fixture (control price 1,000,000 unless told) with the evaluation parameters of the
// comprehensive method at their defaults, and single TBR cells to set and read.
class ScoreFixture : public statustest::StatusFixture
{
  public:
    explicit ScoreFixture(double controlPrice = 1000000);

    core::EvaluationParameters params;

    void set(qint64 bidder, const QString& column, const QVariant& value);
    QVariant tbr(qint64 bidder, const QString& column);
    // A bidder in review counted in the benchmark average.
    qint64 addCounted(double total, int code = 0);
};

} // namespace bidreview::scoretest
