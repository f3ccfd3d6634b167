#pragma once

#include "store/ParameterEdit.h"

#include <QString>
#include <array>

namespace bidreview::core {
struct EvaluationParameters;
}

namespace bidreview::review {

// The evaluation parameters the benchmark screen shows in its fields.
enum class BenchmarkField {
    LowerBound,   // 基准价下限 (factor of the control price)
    UpperBound,   // 基准价上限
    PeriodScore,  // 工期得分 (full score)
    QualityScore, // 质量得分
    K,            // 基准价K值, a fraction typed as a percentage
    C,            // 基准价C值, likewise
    AboveQ,       // 高于基准价Q值
    BelowQ,       // 低于基准价Q值
};

inline constexpr std::array<BenchmarkField, 8> kBenchmarkFields{
    BenchmarkField::LowerBound,   BenchmarkField::UpperBound, BenchmarkField::PeriodScore,
    BenchmarkField::QualityScore, BenchmarkField::K,          BenchmarkField::C,
    BenchmarkField::AboveQ,       BenchmarkField::BelowQ};

// The field's text for the parameter: plain decimal text, K and C in percent.
QString BenchmarkFieldText(const core::EvaluationParameters& params, BenchmarkField field);
// Sets the parameter from the field's text. What is not a plain number counts as 0, as in every
// parameter field of the program.
void SetBenchmarkField(core::EvaluationParameters& params, BenchmarkField field, const QString& text);
// The stored parameter the field's typed text sets, as "应用" writes it.
store::ParameterEdit BenchmarkFieldEdit(BenchmarkField field, const QString& text);

} // namespace bidreview::review
