/*
 * Evaluates typed amount text with a recursive-descent parser: sum handles + and -, product
 * handles * and /, operand takes one sign and recurses into sum for a group, and number reads a
 * literal. Brackets are checked over the whole text first so that fault gets its own message;
 * every other failure is a Bad thrown deep in the parser and turned into one EngineError at the
 * top.
 */
#include "core/CellExpression.h"

#include "core/EngineError.h"
#include "core/NumberText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace bidreview::core {

namespace {

// Parentheses nest at most this deep; deeper text is refused rather than recursed into.
constexpr int kMaxDepth = 64;

QString BracketMismatch()
{
    return QStringLiteral("括号不匹配！");
}

QString BadExpression()
{
    return QStringLiteral("计算式有错，请检查更正！");
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Every ")" closes an earlier "(", every "(" is closed, and no pair is empty.
bool BracketsMatch(const std::string& text)
{
    int open = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') {
            ++open;
            // Only a ")" directly after "(" counts as empty here; "( )" passes and then fails in
            // the parser with the general message.
            if (i + 1 < text.size() && text[i + 1] == ')')
                return false;
        } else if (text[i] == ')' && --open < 0) {
            return false;
        }
    }
    return open == 0;
}

struct Bad
{
};

class CellParser final
{
  public:
    explicit CellParser(std::string text) : m_text(std::move(text)) {}

    double run()
    {
        const double value = sum(0);
        skipBlanks();
        // Anything left after the outermost sum, such as "1 2", makes the text invalid.
        if (m_pos != m_text.size())
            throw Bad{};
        return value;
    }

  private:
    double sum(int depth)
    {
        double value = product(depth);
        // Looping rather than recursing keeps left-to-right order: "8-2-1" is (8-2)-1 = 5.
        while (peek() == '+' || peek() == '-') {
            const char op = take();
            const double right = product(depth);
            value = finite(op == '+' ? value + right : value - right);
        }
        return value;
    }

    double product(int depth)
    {
        double value = operand(depth);
        while (peek() == '*' || peek() == '/') {
            const char op = take();
            const double right = operand(depth);
            if (op == '/' && right == 0)
                throw Bad{};
            value = finite(op == '*' ? value * right : value / right);
        }
        return value;
    }

    // A number or a group, with one optional sign.
    double operand(int depth)
    {
        double sign = 1;
        // Only one sign is taken: "1--3" reads as 1-(-3) = 4, but "--3" fails because number finds
        // no digit at the second "-".
        if (peek() == '+' || peek() == '-')
            sign = take() == '-' ? -1 : 1;
        skipBlanks();
        if (peek() == '(') {
            // Depth counts open groups, so the 65th nested "(" is refused.
            if (depth >= kMaxDepth)
                throw Bad{};
            take();
            const double value = sum(depth + 1);
            if (peek() != ')')
                throw Bad{};
            take();
            refuseTouching();
            return sign * value;
        }
        return sign * number();
    }

    // Digits with at most one point, then an optional exponent "e" (or ".e") with a sign and digits.
    double number()
    {
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && (IsDigit(m_text[m_pos]) || m_text[m_pos] == '.'))
            ++m_pos;
        if (m_pos == start)
            throw Bad{};
        std::string text = m_text.substr(start, m_pos - start);
        // Only lower-case e is seen because the caller lowers the text; "1e3", without a sign, is
        // refused.
        if (m_pos < m_text.size() && m_text[m_pos] == 'e') {
            const std::size_t digits = m_pos + 2;
            if (digits >= m_text.size() || (m_text[m_pos + 1] != '+' && m_text[m_pos + 1] != '-') ||
                !IsDigit(m_text[digits]))
                throw Bad{};
            m_pos = digits;
            while (m_pos < m_text.size() && IsDigit(m_text[m_pos]))
                ++m_pos;
            text += m_text.substr(digits - 2, m_pos - digits + 2);
        }
        refuseTouching();
        if (text.front() == '.')
            text.insert(text.begin(), '0');
        double value = 0;
        const char* end = text.data() + text.size();
        const std::from_chars_result read = std::from_chars(text.data(), end, value);
        // A second point, as in "1.2.3", stops from_chars short of the end and fails here.
        if (read.ec != std::errc() || read.ptr != end)
            throw Bad{};
        return finite(value);
    }

    // A number or a group directly followed by a digit, a point or a group has no meaning ("2(3)").
    void refuseTouching() const
    {
        if (m_pos < m_text.size() && (IsDigit(m_text[m_pos]) || m_text[m_pos] == '.' || m_text[m_pos] == '('))
            throw Bad{};
    }

    static double finite(double value)
    {
        if (!std::isfinite(value))
            throw Bad{};
        return value;
    }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'))
            ++m_pos;
    }

    char peek()
    {
        // Each peek skips spaces and tabs first, so blanks may stand before operators and
        // operands; at the end it gives '\0', which matches no operator.
        skipBlanks();
        return m_pos < m_text.size() ? m_text[m_pos] : '\0';
    }

    char take() { return m_text[m_pos++]; }

    std::string m_text;
    std::size_t m_pos = 0;
};

} // namespace

double EvaluateCellExpression(const QString& text)
{
    QString entry = text.trimmed();
    if (entry.isEmpty())
        return 0;
    entry.replace(QChar(u'。'), QChar(u'.'));
    // Lowering lets "1.5E+3" read as "1.5e+3"; any character the parser does not know, ASCII or
    // not, makes it throw Bad.
    const std::string ascii = entry.toLower().toStdString();
    if (!BracketsMatch(ascii))
        throw EngineError(BracketMismatch());
    try {
        return CutToFifteenDigits(CellParser(ascii).run());
    } catch (const Bad&) {
        throw EngineError(BadExpression());
    }
}

} // namespace bidreview::core
