#pragma once

#include <QString>

namespace bidreview::core {

// The value of what a user typed into an amount cell: a number or a small expression of numbers, + - * /
// and parentheses ("12.5*3+4", "(1-3)*2"), with the usual precedence and a sign allowed on each operand.
// Blank text is 0; "。" counts as a decimal point; "1.5e+3" and "2e-1" give powers of ten (the exponent
// needs its sign). The result is cut to 15 significant digits, so "0.1+0.2" stores what "0.3" stores.
// Raises EngineError "括号不匹配！" for unbalanced or empty parentheses, and "计算式有错，请检查更正！"
// for anything else that does not evaluate (letters, a division by zero, an overflow, "2(3)").
double EvaluateCellExpression(const QString& text);

} // namespace bidreview::core
