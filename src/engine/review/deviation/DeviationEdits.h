#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace bidreview::core {
struct EvaluationParameters;
}
namespace bidreview::store {
class Database;
}

namespace bidreview::review {

inline constexpr char16_t kCoefficientNotNumberMessage[] = u"保证金计算系数必须是数字，请检查更正！";

// The coefficient as typed into "输入保证金计算系数:"; nothing for text that is not a plain number.
std::optional<double> ParseBondCoefficient(const QString& text);

// The deviation of other items (QTPCJE) the committee typed for the bidder: a number or an expression
// (EvaluateCellExpression, whose message an invalid entry raises, storing nothing). The value stored;
// false in `stored` when there is no such bidder. One unit of work.
double SaveOtherDeviation(store::Database& db, qint64 bidder, const QString& typed, bool* stored = nullptr);

// The coefficient field changed: a number becomes the project's 投标保证金系数 (Config written back at
// once); other text changes nothing and gives false.
bool SaveBondCoefficient(store::Database& db, core::EvaluationParameters& params, const QString& typed);

// "计算": the coefficient becomes 投标保证金系数 and PARAM.BZJXS, and every bidder of the deviation grid
// (method's DeviationGrid set) gets BZJPCJE = (XMCSPCJE + QTPCJE) x coefficient. Text that is not a
// number raises kCoefficientNotNumberMessage and changes nothing. One unit of work.
void CalculateRiskDeposit(store::Database& db, core::EvaluationParameters& params, int method,
                          const QString& typed);

} // namespace bidreview::review
