// The fee-formula parser and the amount-cell calculator.
#include "ParamNames.h"
#include "core/CellExpression.h"
#include "core/EngineError.h"
#include "core/MathParser.h"

#include <gtest/gtest.h>

using namespace bidreview::core;

namespace {

struct FormulaCase
{
    const char* label;
    const char* text;
    // Compared with the result only when failed is false; a failing row keeps 0 here, and the test
    // then expects the parser's value to be exactly 0.
    long double value; // when it evaluates
    bool failed;
    // A failing row may expect None, as the rows for a negative square root, LN(0), a zero or
    // negative base and overflows do, so a failure is not always reported with a specific code.
    MathParseError error;
};
BIDREVIEW_PRINT_CASE_LABEL(FormulaCase);

class FormulaTest : public ::testing::TestWithParam<FormulaCase>
{
};

// x1 = 100, x2 = 20, x3 = 3 and FL = 0.5; any other name is unknown.
std::optional<long double> Variable(const QString& name)
{
    // QString comparison is case-sensitive, so only these exact spellings resolve; "x1+y" fails
    // with OperandExpected because "y" gives nullopt.
    if (name == QStringLiteral("x1"))
        return 100;
    if (name == QStringLiteral("x2"))
        return 20;
    if (name == QStringLiteral("x3"))
        return 3;
    if (name == QStringLiteral("FL"))
        return 0.5L;
    return std::nullopt;
}

// The flag, the code and the value are all checked, so a case that fails with the wrong code or
// leaves a stale value is caught as well.
TEST_P(FormulaTest, EvaluatesOrFailsWithItsCode)
{
    const FormulaCase& c = GetParam();
    // Variable is handed over as the name lookup, so every identifier that is not a function name
    // goes through it.
    const MathParseResult result = MathParse(QString::fromUtf8(c.text), Variable);
    EXPECT_EQ(result.failed, c.failed);
    EXPECT_EQ(result.error, c.error);
    if (c.failed)
        EXPECT_EQ(result.value, 0.0L);
    else
        EXPECT_NEAR(double(result.value), double(c.value), 1e-12 * std::max(1.0, std::fabs(double(c.value))));
}

// The short name keeps the long table below readable.
constexpr MathParseError kNone = MathParseError::None;

// The table fixes the grammar's rules. "2^3^2" is 2^9 = 512, so powers group from the right.
// "2*.5" is 1 while ".5" alone fails, so a leading point is taken only after an operator. ROUND
// rounds halves to even and ignores the case of its name. Fifteen nested pairs hit StackFull where
// fourteen still fit.
INSTANTIATE_TEST_SUITE_P(
    Formulas, FormulaTest,
    ::testing::Values(
        FormulaCase{"variables in parentheses", "(x1)+(x2)+(x3)", 123, false, kNone},
        FormulaCase{"a fee base times its rate", "(x1+x2)*FL", 60, false, kNone},
        FormulaCase{"products before sums", "2+3*4", 14, false, kNone},
        FormulaCase{"sums and differences from the left", "10-3-2", 5, false, kNone},
        FormulaCase{"quotients from the left", "100/10/5", 2, false, kNone},
        FormulaCase{"powers from the right", "2^3^2", 512, false, kNone},
        FormulaCase{"a negative power", "2^-1", 0.5L, false, kNone},
        FormulaCase{"minus binds to one primary, so a negative base fails", "-2^2", 0, true, kNone},
        FormulaCase{"a zero base fails", "0^2", 0, true, kNone},
        FormulaCase{"two minus signs", "--2", 0, true, MathParseError::OperandExpected},
        FormulaCase{"division by zero", "1/0", 0, true, MathParseError::DivisionByZero},
        FormulaCase{"square root of a negative", "SQRT(-1)", 0, true, kNone},
        FormulaCase{"round halves to even down", "ROUND(2.5)", 2, false, kNone},
        FormulaCase{"round halves to even up", "round(3.5)", 4, false, kNone},
        FormulaCase{"round out of range", "ROUND(2e9)", 0, true, kNone},
        FormulaCase{"trunc towards zero", "TRUNC(-2.7)", -2, false, kNone},
        FormulaCase{"square and square root are told apart", "SQR(3)+SQRT(16)", 13, false, kNone},
        FormulaCase{"functions", "ABS(-2)+LN(EXP(1))+COS(0)+SIN(0)+ATAN(0)", 4, false, kNone},
        FormulaCase{"ln of zero", "LN(0)", 0, true, kNone},
        FormulaCase{"a number with an exponent", "1.5E+3+2e-1", 1500.2L, false, kNone},
        FormulaCase{"a number starting with a point", "2*.5", 1, false, kNone},
        FormulaCase{"a point opening the text", ".5", 0, true, MathParseError::OperandExpected},
        FormulaCase{"two points", "1.2.3", 0, true, kNone},
        FormulaCase{"an unknown name", "x1+y", 0, true, MathParseError::OperandExpected},
        FormulaCase{"a character that is no token", "x1+[x2]", 0, true, MathParseError::OperandExpected},
        FormulaCase{"two numbers in a row", "2 3", 0, true, MathParseError::OperatorExpected},
        FormulaCase{"a closing parenthesis too many", "2)", 0, true, MathParseError::OperatorExpected},
        FormulaCase{"a function without parentheses", "ABS 3", 0, true, MathParseError::OpeningExpected},
        FormulaCase{"an unclosed parenthesis", "(2+3", 0, true, MathParseError::ClosingExpected},
        FormulaCase{"an empty text", "", 0, true, MathParseError::OperandExpected},
        FormulaCase{"an exclamation mark", "2+!", 0, true, kNone},
        FormulaCase{"nesting that fits", "((((((((((((((1))))))))))))))", 1, false, kNone},
        FormulaCase{"nesting too deep", "(((((((((((((((1)))))))))))))))", 0, true,
                    MathParseError::StackFull},
        FormulaCase{"an exponential overflow", "EXP(12000)", 0, true, kNone},
        FormulaCase{"a product overflowing", "1e+4000*1e+4000*1e+4000", 0, true, kNone}),
    bidreview::test::NameFromLabel());

// One row of the amount-cell table: a null error means the text must give value, and otherwise it
// must raise exactly that message.
struct CellCase
{
    const char* label;
    const char* text;
    // Compared with EXPECT_EQ, so it must match to the last bit; "0.1+0.2" expects 0.3 exactly
    // because the sum is cut to 15 digits, turning 0.30000000000000004 into 0.3.
    double value;      // when it evaluates
    const char* error; // the message raised, or nullptr
};
BIDREVIEW_PRINT_CASE_LABEL(CellCase);

class CellExpressionTest : public ::testing::TestWithParam<CellCase>
{
};

// EvaluateCellExpression either returns a number or throws EngineError. Both paths are checked,
// and a call that returns when a message was expected is recorded as a failure.
TEST_P(CellExpressionTest, GivesTheValueOrTheMessage)
{
    const CellCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    if (!c.error) {
        EXPECT_EQ(EvaluateCellExpression(text), c.value);
        return;
    }
    try {
        EvaluateCellExpression(text);
        ADD_FAILURE() << "no error";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(c.error));
    }
}

// Raised for parentheses that do not pair up, and also for the empty group "()"; every other error
// in the table, including division by zero and overflow, raises kBad.
constexpr const char* kMismatch = "括号不匹配！";
constexpr const char* kBad = "计算式有错，请检查更正！";

// The rows pin down the cell rules. An exponent needs an explicit sign: "1e+3" is 1000, while
// "1e3" fails. One sign may sit on an operand, so "2*-3+-1" is -6-1 = -7, while "--2" fails. A
// group may not touch a digit or another group, and a blank entry is 0.
INSTANTIATE_TEST_SUITE_P(
    Entries, CellExpressionTest,
    ::testing::Values(CellCase{"an empty entry", "  ", 0, nullptr},
                      CellCase{"a plain number", "1234.56", 1234.56, nullptr},
                      CellCase{"a full-width point", "12。5", 12.5, nullptr},
                      CellCase{"products before sums", "2+3*4", 14, nullptr},
                      CellCase{"a group first", "(1-3)*2", -4, nullptr},
                      CellCase{"differences from the left", "2-3-4", -5, nullptr},
                      CellCase{"quotients from the left", "12/2/3", 2, nullptr},
                      CellCase{"a sign on an operand", "2*-3+-1", -7, nullptr},
                      CellCase{"blanks between tokens", " 12.5 * 3 + 4 ", 41.5, nullptr},
                      CellCase{"a positive exponent", "1e+3", 1000, nullptr},
                      CellCase{"a negative exponent", "1e-3", 0.001, nullptr},
                      CellCase{"an exponent after a point", "1.E+2", 100, nullptr},
                      CellCase{"an exponent above nine", "1.5e+12", 1.5e12, nullptr},
                      CellCase{"the sum is cut to 15 digits", "0.1+0.2", 0.3, nullptr},
                      CellCase{"an exponent without sign", "1e3", 0, kBad},
                      CellCase{"an unclosed group", "((2)", 0, kMismatch},
                      CellCase{"a closing parenthesis too many", "2*)", 0, kMismatch},
                      CellCase{"an empty group", "2+()", 0, kMismatch}, CellCase{"letters", "abc", 0, kBad},
                      CellCase{"division by zero", "5/0", 0, kBad}, CellCase{"zero by zero", "0/0", 0, kBad},
                      CellCase{"an overflow", "1e+200*1e+200", 0, kBad},
                      CellCase{"a group touching a digit", "2(3)", 0, kBad},
                      CellCase{"two groups touching", "(2)(3)", 0, kBad},
                      CellCase{"an operator at the end", "2+", 0, kBad},
                      CellCase{"two signs", "--2", 0, kBad}, CellCase{"two points", "1.2.3", 0, kBad}),
    bidreview::test::NameFromLabel());

} // namespace
