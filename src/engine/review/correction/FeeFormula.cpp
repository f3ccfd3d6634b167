/*
 * Turns a statutory fee's basis text into an expression for core::MathParse and evaluates it.
 * Names are resolved against a FeeVariables table whose lookups ignore case.
 */
#include "review/correction/FeeFormula.h"

#include "core/MathParser.h"

#include <QRegularExpression>

namespace bidreview::review {

void FeeVariables::set(const QString& name, long double value)
{
    // Names are upper-cased both when set and when looked up, so "fl" and "FL" are the same
    // variable.
    m_values.insert(name.toUpper(), value);
}

std::optional<long double> FeeVariables::value(const QString& name) const
{
    const auto found = m_values.constFind(name.toUpper());
    if (found == m_values.constEnd())
        return std::nullopt;
    return *found;
}

QString FeeFormulaText(const QString& basis)
{
    static const QRegularExpression digitRuns(QStringLiteral("([0-9]+)"));
    QString text = basis;
    text.replace(QLatin1Char('['), QLatin1Char('('));
    text.replace(QLatin1Char(']'), QLatin1Char(')'));
    text.replace(QStringLiteral("费率"), QStringLiteral("FL"), Qt::CaseInsensitive);
    // This replacement runs after "费率" has become "FL", so only digit runs change. For example,
    // "[12]*费率" becomes "(x12)*FL".
    text.replace(digitRuns, QStringLiteral("x\\1"));
    return text;
}

std::optional<double> EvaluateFeeFormula(const QString& basis, double rate, FeeVariables& variables)
{
    // FL is written into the caller's table and stays set after the call. A rate of 3 gives FL
    // 0.03.
    variables.set(QStringLiteral("FL"), static_cast<long double>(rate) / 100);
    const core::MathParseResult result =
        core::MathParse(FeeFormulaText(basis), [&](const QString& name) { return variables.value(name); });
    // Any parse failure yields no value rather than a partial result.
    if (result.failed)
        return std::nullopt;
    return static_cast<double>(result.value);
}

} // namespace bidreview::review
