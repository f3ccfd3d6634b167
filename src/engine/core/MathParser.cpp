/*
 * Evaluates a formula by recursive descent: expression handles + and -, term handles * and /,
 * factor handles ^, signedPrimary handles one leading minus, and primary handles numbers, names,
 * function calls and parentheses. next() keeps a one-token lookahead in m_token; each level reads
 * that token and calls next() once it consumes it. Syntax errors and division by zero throw Stop
 * and end the evaluation at once. Domain and range errors only set m_mathError and return 0, so
 * parsing goes on, and run() turns either kind into a failed result. The entries count passed
 * downward measures nesting against kMaxEntries.
 */
#include "core/MathParser.h"

#include <charconv>
#include <cmath>
#include <string>

namespace bidreview::core {

namespace {

// The deepest nesting accepted: a pending operator with its left operand takes two entries, an open
// parenthesis one, a function with its parenthesis two, a unary minus one, the operand in hand one.
constexpr int kMaxEntries = 15;
// The longest number text handed to from_chars; a longer one counts as not converting, which is a
// mathematical error.
constexpr int kMaxNumberText = 80;

enum class Token { Plus, Minus, Star, Slash, Caret, Open, Close, Number, Name, Function, Bang, End, Bad };

enum class Function { Abs, Atan, Cos, Exp, Ln, Round, Sin, Sqrt, Sqr, Trunc };

struct FunctionName
{
    const char* name;
    Function function;
};

constexpr FunctionName kFunctions[] = {
    {"ABS", Function::Abs}, {"ATAN", Function::Atan},   {"COS", Function::Cos}, {"EXP", Function::Exp},
    {"LN", Function::Ln},   {"ROUND", Function::Round}, {"SIN", Function::Sin}, {"SQRT", Function::Sqrt},
    {"SQR", Function::Sqr}, {"TRUNC", Function::Trunc},
};

bool IsAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Ends the evaluation at the first syntax error or division by zero.
struct Stop
{
    MathParseError error;
};

class Parser final
{
  public:
    Parser(QStringView text, const MathVariables& variables) : m_text(text), m_variables(variables) {}

    // Reads the first token, parses one whole expression, then requires the end of the text, so "2
    // 3" stops with OperatorExpected at the 3.
    MathParseResult run()
    {
        MathParseResult result;
        try {
            next();
            const long double value = expression(0);
            if (m_token != Token::End)
                throw Stop{MathParseError::OperatorExpected};
            result.value = value;
        } catch (const Stop& stop) {
            result.error = stop.error;
        } catch (const MathError&) {
            m_mathError = true;
        }
        // A mathematical error flagged during parsing fails the result even when a value was
        // finished; every failed case forces the value to 0.
        if (result.error != MathParseError::None || m_mathError || !std::isfinite(result.value)) {
            result.value = 0;
            result.failed = true;
        }
        return result;
    }

  private:
    // "!" in place of an operand: a mathematical error that ends the evaluation at once.
    struct MathError
    {
    };

    long double expression(int entries)
    {
        long double value = term(entries);
        // A loop rather than recursion keeps + and - left-associative: "8-3-2" is (8-3)-2 = 3.
        while (m_token == Token::Plus || m_token == Token::Minus) {
            const bool add = m_token == Token::Plus;
            next();
            // The right operand counts two more entries, one for the pending operator and one for
            // its left operand.
            const long double right = term(entries + 2);
            value = checked(add ? value + right : value - right);
        }
        return value;
    }

    long double term(int entries)
    {
        long double value = factor(entries);
        while (m_token == Token::Star || m_token == Token::Slash) {
            const bool multiply = m_token == Token::Star;
            next();
            const long double right = factor(entries + 2);
            // Tested before dividing. A divisor that hit a mathematical error has already become
            // 0, so "1/ln(0)" reports DivisionByZero.
            if (!multiply && right == 0)
                throw Stop{MathParseError::DivisionByZero};
            value = checked(multiply ? value * right : value / right);
        }
        return value;
    }

    long double factor(int entries)
    {
        const long double base = signedPrimary(entries);
        if (m_token != Token::Caret)
            return base;
        next();
        // Recursing for the exponent makes ^ right-associative: "2^3^2" is 2^9 = 512.
        const long double exponent = factor(entries + 2);
        // Computed as e^(y·ln x): a zero or negative base has no value.
        if (!(base > 0)) {
            m_mathError = true;
            return 0;
        }
        const long double power = exponent * std::log(base);
        // A power outside this bound, or NaN, is a mathematical error and exp is never called.
        if (!(std::fabs(power) <= 11356))
            return mathError();
        return checked(std::exp(power));
    }

    long double signedPrimary(int entries)
    {
        if (m_token != Token::Minus)
            return primary(entries);
        next();
        // Only one primary follows, so the minus binds tighter than ^, and a second minus finds no
        // operand.
        return -primary(entries + 1);
    }

    long double primary(int entries)
    {
        // Checked once per operand, and each "(" adds one entry. So 14 nested parentheses around a
        // number pass, while the fifteenth reaches primary with 15 entries and stops with
        // StackFull.
        if (entries + 1 > kMaxEntries)
            throw Stop{MathParseError::StackFull};
        switch (m_token) {
        case Token::Number: {
            const long double value = m_number;
            next();
            return value;
        }
        case Token::Name: {
            // Names go to the callback with their case as typed; with no callback, every name is
            // unknown.
            const std::optional<long double> value =
                m_variables ? m_variables(m_name) : std::optional<long double>();
            if (!value)
                throw Stop{MathParseError::OperandExpected};
            next();
            return *value;
        }
        case Token::Function:
            return functionCall(entries);
        case Token::Open: {
            next();
            const long double value = expression(entries + 1);
            expectClosing();
            return value;
        }
        // run() catches this and sets no error code, only the failed flag.
        case Token::Bang:
            throw MathError{};
        default:
            throw Stop{MathParseError::OperandExpected};
        }
    }

    long double functionCall(int entries)
    {
        // Saved before next() can overwrite m_function.
        const Function function = m_function;
        next();
        if (m_token != Token::Open)
            throw Stop{MathParseError::OpeningExpected};
        next();
        // The function name and its "(" count as two entries.
        const long double argument = expression(entries + 2);
        expectClosing();
        return apply(function, argument);
    }

    void expectClosing()
    {
        if (m_token != Token::Close)
            throw Stop{MathParseError::ClosingExpected};
        next();
    }

    long double apply(Function function, long double x)
    {
        // An argument beyond these limits is a mathematical error instead of being passed to the
        // library call.
        auto within = [&](long double limit) { return std::fabs(x) <= limit; };
        switch (function) {
        case Function::Abs:
            return std::fabs(x);
        case Function::Atan:
            return std::atan(x);
        case Function::Cos:
            return within(9e18L) ? std::cos(x) : mathError();
        case Function::Sin:
            return within(9e18L) ? std::sin(x) : mathError();
        case Function::Exp:
            return within(11356) ? checked(std::exp(x)) : mathError();
        case Function::Ln:
            return x > 0 ? std::log(x) : mathError();
        case Function::Sqrt:
            return x >= 0 ? std::sqrt(x) : mathError();
        case Function::Sqr:
            return checked(x * x);
        case Function::Round:
            // Halves to even, as the default rounding mode does.
            return within(1e9L) ? std::nearbyint(x) : mathError();
        case Function::Trunc:
            return within(1e9L) ? std::trunc(x) : mathError();
        }
        // Reached only for a value outside the enumeration.
        return mathError();
    }

    // A value out of range (an overflow, an infinity, not a number) is a mathematical error.
    long double checked(long double value) { return std::isfinite(value) ? value : mathError(); }

    long double mathError()
    {
        m_mathError = true;
        return 0;
    }

    void next()
    {
        // Only spaces and tabs are skipped; any other blank becomes a Bad token.
        while (m_pos < m_text.size() && (m_text[m_pos] == u' ' || m_text[m_pos] == u'\t'))
            ++m_pos;
        if (m_pos >= m_text.size()) {
            m_token = Token::End;
            return;
        }
        const QChar c = m_text[m_pos];
        if (IsDigit(c) || c == u'.') {
            number();
            return;
        }
        if (IsAsciiLetter(c)) {
            name();
            return;
        }
        // The position moves past the character before the switch, so a Bad token still advances.
        ++m_pos;
        switch (c.unicode()) {
        case u'+':
            m_token = Token::Plus;
            break;
        case u'-':
            m_token = Token::Minus;
            break;
        case u'*':
            m_token = Token::Star;
            break;
        case u'/':
            m_token = Token::Slash;
            break;
        case u'^':
            m_token = Token::Caret;
            break;
        case u'(':
            m_token = Token::Open;
            break;
        case u')':
            m_token = Token::Close;
            break;
        case u'!':
            m_token = Token::Bang;
            break;
        default:
            m_token = Token::Bad;
        }
    }

    // Digits and points, then an optional exponent of "E" or "e", a sign and up to four digits. A
    // number that starts with a point ends at its second point; one with two points does not convert.
    void number()
    {
        const qsizetype start = m_pos;
        const bool leadingPoint = m_text[m_pos] == u'.';
        // A point as the very first character of the text is not a number: ".5" alone fails with
        // OperandExpected, while "1+.5" reads 0.5.
        if (leadingPoint && m_pos == 0) {
            ++m_pos;
            m_token = Token::Bad;
            return;
        }
        ++m_pos;
        // Once a number starts with a point, a later point ends it, so "1+.5.3" reads 0.5 and then
        // a second number, giving OperatorExpected.
        while (m_pos < m_text.size() && (IsDigit(m_text[m_pos]) || (m_text[m_pos] == u'.' && !leadingPoint)))
            ++m_pos;
        if (m_pos < m_text.size() && (m_text[m_pos] == u'e' || m_text[m_pos] == u'E')) {
            ++m_pos;
            if (m_pos < m_text.size() && (m_text[m_pos] == u'+' || m_text[m_pos] == u'-'))
                ++m_pos;
            // At most four exponent digits are taken: "1E12345" reads "1E1234" and leaves "5" as
            // the next token.
            for (int digits = 0; digits < 4 && m_pos < m_text.size() && IsDigit(m_text[m_pos]); ++digits)
                ++m_pos;
        }
        m_token = Token::Number;
        std::string text = m_text.mid(start, m_pos - start).toString().toStdString();
        // The 0 is prefixed so from_chars sees "0.5" instead of ".5".
        if (leadingPoint)
            text.insert(text.begin(), '0');
        // Read the same whatever the user's locale.
        const char* end = text.data() + text.size();
        const std::from_chars_result read =
            text.size() <= std::size_t(kMaxNumberText)
                ? std::from_chars(text.data(), end, m_number)
                : std::from_chars_result{text.data(), std::errc::invalid_argument};
        // The whole text must convert. "1.2.3" stops at its second point and "1E" leaves the "E"
        // unread; both are mathematical errors and leave m_number at 0.
        if (read.ec != std::errc() || read.ptr != end || !std::isfinite(m_number))
            m_number = mathError();
    }

    void name()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() &&
               (IsAsciiLetter(m_text[m_pos]) || IsDigit(m_text[m_pos]) || m_text[m_pos] == u'_'))
            ++m_pos;
        m_name = m_text.mid(start, m_pos - start).toString();
        // Matching is case-insensitive and exact, so "sqrt" is SQRT, "sqr" is SQR, and "sqrt2"
        // stays a variable name.
        const QString upper = m_name.toUpper();
        for (const FunctionName& function : kFunctions) {
            if (upper == QLatin1String(function.name)) {
                m_token = Token::Function;
                m_function = function.function;
                return;
            }
        }
        m_token = Token::Name;
    }

    QStringView m_text;
    const MathVariables& m_variables;
    // Index into m_text of the first character not yet read.
    qsizetype m_pos = 0;
    Token m_token = Token::End;
    long double m_number = 0;
    QString m_name;
    Function m_function = Function::Abs;
    bool m_mathError = false;
};

} // namespace

// Each call builds its own Parser, so no state survives from one evaluation to the next.
MathParseResult MathParse(QStringView text, const MathVariables& variables)
{
    return Parser(text, variables).run();
}

} // namespace bidreview::core
