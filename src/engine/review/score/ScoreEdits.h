#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <optional>

namespace bidreview::core {
struct EvaluationParameters;
}
namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// The part scores a committee gives outside the price.
enum class PartScore {
    Period,  // GQScore, "设置工期得分"
    Quality, // ZLScore, "设置质量得分"
};

// Gives every bidder (not the control price) the full score of that part from params. The scores
// are not recomputed. One unit of work.
void GiveFullPartScores(store::Database& db, const core::EvaluationParameters& params, PartScore part);
// Both parts at once ("设置工期得分" and "设置质量得分"), in one unit of work.
void GiveFullScores(store::Database& db, const core::EvaluationParameters& params);

// The per-bidder cells of the benchmark grid a committee edits.
enum class BenchmarkCell {
    InWindow,     // isJZJValid
    Counted,      // isJZJCalc
    QValue,       // QValue
    PeriodScore,  // GQScore
    QualityScore, // ZLScore
};

// Writes one cell of a bidder's row: a tick (0 or 1) or a number the screen has evaluated from the
// typed text. The score is not recomputed. False when there is no such bidder.
bool SaveBenchmarkCell(store::Database& db, qint64 bidder, BenchmarkCell cell, double value);
// The same for a cell typed into the grid: the text is a number or a small expression
// (core::EvaluateCellExpression); one that does not evaluate throws core::EngineError with the
// calculator's message and writes nothing.
bool SaveTypedBenchmarkCell(store::Database& db, qint64 bidder, BenchmarkCell cell, const QString& typed);

// A bidder's period and quality scores as typed (either may be left as it is), in one unit of work.
// False when there is no such bidder.
bool SavePartScores(store::Database& db, qint64 bidder, std::optional<double> period,
                    std::optional<double> quality);

// A bidder's stored period and quality scores (GQScore, ZLScore; null when never set).
struct PartScores
{
    qint64 bidder = 0;
    QVariant period;
    QVariant quality;
};
// The part scores of that bidder, or of every bidder for 0, by TBRID.
QList<PartScores> PartScoreRows(store::Database& db, qint64 bidder);

} // namespace bidreview::review
