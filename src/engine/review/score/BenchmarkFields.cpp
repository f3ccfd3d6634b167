/*
 * Maps each benchmark field of the screen both to a member of EvaluationParameters, through a
 * member pointer, and to its stored parameter name. It converts between typed text and the held
 * value with one scale per field. Display multiplies by the scale and parsing divides by it.
 * BenchmarkFieldEdit runs the same parse on a scratch parameter set, so the stored text is the
 * value SetBenchmarkField would hold, not the typed text.
 */
#include "review/score/BenchmarkFields.h"

#include "core/EvaluationParameters.h"
#include "core/NumberParse.h"
#include "core/NumberText.h"

namespace bidreview::review {

namespace {

using Member = double core::EvaluationParameters::*;

// BelowQ breaks out to the final return, so it and any value outside the listed enumerators map to
// belowBenchmarkQ. StoredNameOf falls through the same way.
Member MemberOf(BenchmarkField field)
{
    using P = core::EvaluationParameters;
    switch (field) {
    case BenchmarkField::LowerBound:
        return &P::benchmarkLowerFactor;
    case BenchmarkField::UpperBound:
        return &P::benchmarkUpperFactor;
    case BenchmarkField::PeriodScore:
        return &P::periodScore;
    case BenchmarkField::QualityScore:
        return &P::qualityScore;
    case BenchmarkField::K:
        return &P::benchmarkK;
    case BenchmarkField::C:
        return &P::benchmarkC;
    case BenchmarkField::AboveQ:
        return &P::aboveBenchmarkQ;
    case BenchmarkField::BelowQ:
        break;
    }
    return &P::belowBenchmarkQ;
}

QString StoredNameOf(BenchmarkField field)
{
    switch (field) {
    case BenchmarkField::LowerBound:
        return QStringLiteral("基准价下限");
    case BenchmarkField::UpperBound:
        return QStringLiteral("基准价上限");
    case BenchmarkField::PeriodScore:
        return QStringLiteral("工期得分");
    case BenchmarkField::QualityScore:
        return QStringLiteral("质量得分");
    case BenchmarkField::K:
        return QStringLiteral("基准价K值");
    case BenchmarkField::C:
        return QStringLiteral("基准价C值");
    case BenchmarkField::AboveQ:
        return QStringLiteral("高于基准价Q值");
    case BenchmarkField::BelowQ:
        break;
    }
    return QStringLiteral("低于基准价Q值");
}

// K and C are held as fractions and typed as percentages.
double ScaleOf(BenchmarkField field)
{
    // Example: typing 95 for K holds 0.95, and BenchmarkFieldText shows 0.95 x 100 = 95 again. The
    // other six fields use a scale of 1.
    return field == BenchmarkField::K || field == BenchmarkField::C ? 100 : 1;
}

} // namespace

QString BenchmarkFieldText(const core::EvaluationParameters& params, BenchmarkField field)
{
    return core::FloatText(params.*MemberOf(field) * ScaleOf(field));
}

void SetBenchmarkField(core::EvaluationParameters& params, BenchmarkField field, const QString& text)
{
    // The text is trimmed first, so surrounding spaces do not stop ParseFloatPlain from reading
    // the number.
    params.*MemberOf(field) = core::ParseFloatPlain(text.trimmed()) / ScaleOf(field);
}

store::ParameterEdit BenchmarkFieldEdit(BenchmarkField field, const QString& text)
{
    core::EvaluationParameters value;
    SetBenchmarkField(value, field, text);
    // Only the chosen member of the default-constructed value is set and read. The stored text is
    // the held fraction, so typing 95 for C stores the text of 0.95.
    return {StoredNameOf(field), core::FloatText(value.*MemberOf(field))};
}

} // namespace bidreview::review
