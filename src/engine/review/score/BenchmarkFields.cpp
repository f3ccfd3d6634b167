#include "review/score/BenchmarkFields.h"

#include "core/EvaluationParameters.h"
#include "core/NumberParse.h"
#include "core/NumberText.h"

namespace bidreview::review {

namespace {

using Member = double core::EvaluationParameters::*;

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

// K and C are held as fractions and typed as percentages.
double ScaleOf(BenchmarkField field)
{
    return field == BenchmarkField::K || field == BenchmarkField::C ? 100 : 1;
}

} // namespace

QString BenchmarkFieldText(const core::EvaluationParameters& params, BenchmarkField field)
{
    return core::FloatText(params.*MemberOf(field) * ScaleOf(field));
}

void SetBenchmarkField(core::EvaluationParameters& params, BenchmarkField field, const QString& text)
{
    params.*MemberOf(field) = core::ParseFloatPlain(text.trimmed()) / ScaleOf(field);
}

} // namespace bidreview::review
