#pragma once

#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

namespace bidreview::core {

// Why a formula did not evaluate; a mathematical error (a function's domain or range, an overflow, a
// number text that does not convert) leaves the code at None and only marks the result failed.
enum class MathParseError {
    None = 0,
    StackFull = 1,        // nested deeper than the parser allows
    OperandExpected = 3,  // also an unknown name or a character that is no token
    OperatorExpected = 4, // something follows a complete expression
    OpeningExpected = 5,  // a function name not followed by "("
    ClosingExpected = 6,  // neither ")" nor an operator inside parentheses
    DivisionByZero = 7,
};

struct MathParseResult
{
    long double value = 0; // 0 when failed
    bool failed = false;
    MathParseError error = MathParseError::None;
};

// Supplies the value of a name of the formula that is not a function; nothing when it is unknown.
using MathVariables = std::function<std::optional<long double>(const QString& name)>;

// Evaluates a fee formula: + - * / (left-associative), ^ (right-associative, binding tighter), a unary
// minus on one primary ("-2^2" is (-2)^2, "--2" is an error), parentheses, numbers with an optional
// exponent ("1.5E-3"), the functions ABS ATAN COS EXP LN ROUND SIN SQRT SQR TRUNC, and names whose
// values `variables` gives. Never throws for bad input: the result tells failure.
MathParseResult MathParse(QStringView text, const MathVariables& variables = {});

} // namespace bidreview::core
