#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace bidreview::review {

// The names a unit project's statutory fee formulas may use ("x" + a summary row's number, a fee's
// own number, "FL"), compared without regard to case; a name set again takes the later value.
class FeeVariables final
{
  public:
    void set(const QString& name, long double value);
    std::optional<long double> value(const QString& name) const;

  private:
    QHash<QString, long double> m_values; // upper-cased name -> value
};

// A fee's calculation basis (JSBF) as the formula parser reads it: brackets become parentheses,
// "费率" becomes the variable FL, and every run of digits becomes a row variable ("[12]" -> "(x12)").
QString FeeFormulaText(const QString& basis);

// The value of the fee's basis with FL set to rate / 100; nothing when it does not evaluate.
std::optional<double> EvaluateFeeFormula(const QString& basis, double rate, FeeVariables& variables);

} // namespace bidreview::review
