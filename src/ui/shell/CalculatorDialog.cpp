/*
 * Implements a left-to-right desk calculator. CalculatorState keeps the display text, an
 * accumulator, a pending operator and two flags. CalculatorDialog turns clicks and key presses
 * into one-character key strings for press, which calls the matching state method and copies the
 * display back into the read-only line edit. The display text is the operand being typed.
 * m_startNew means the next digit begins a new operand. m_error blocks every action except a digit
 * or clear.
 */
#include "shell/CalculatorDialog.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace bidreview::ui {

void CalculatorState::digit(QChar d)
{
    // After an error, a digit resets everything first, so typing starts fresh.
    if (m_error)
        clear();
    if (m_startNew) {
        m_display = d == QLatin1Char('.') ? QStringLiteral("0.") : QString(d);
        m_startNew = false;
        return;
    }
    // A second decimal point is ignored. A lone leading "0" is replaced, so 0 then 7 shows "7",
    // and an entry is capped at 18 characters.
    if (d == QLatin1Char('.') && m_display.contains(QLatin1Char('.')))
        return;
    if (m_display == QLatin1String("0") && d != QLatin1Char('.'))
        m_display = d;
    else if (m_display.size() < 18)
        m_display += d;
}

double CalculatorState::current() const
{
    return m_display.toDouble();
}

void CalculatorState::show(double value)
{
    // Division by zero arrives here as NaN from applyPending, and overflow arrives as infinity.
    // Both show the message and set the error flag.
    if (!std::isfinite(value)) {
        m_display = QStringLiteral("不能除以零");
        m_error = true;
        return;
    }
    // Uses 15 significant digits. The 'g' format drops trailing zeros and switches to an exponent
    // for very large or very small values.
    m_display = QString::number(value, 'g', 15);
}

void CalculatorState::applyPending()
{
    const double value = current();
    // The default branch handles the case with no pending operator and copies the operand into the
    // accumulator. For 2 + 3 × 4 =, the "+" stores 2, the "×" applies "+" to give 5, and "="
    // applies "×" to give 20.
    switch (m_pending.unicode()) {
    case '+':
        m_accumulator += value;
        break;
    case '-':
        m_accumulator -= value;
        break;
    case '*':
        m_accumulator *= value;
        break;
    case '/':
        m_accumulator = value == 0 ? std::nan("") : m_accumulator / value;
        break;
    default:
        m_accumulator = value;
        break;
    }
    show(m_accumulator);
}

void CalculatorState::operation(QChar op)
{
    if (m_error)
        return;
    // A second operator right after another, while startNew is still set, only replaces the
    // pending operator: 2 + × 3 = gives 6. With nothing pending, as at the start or after "=", the
    // shown value becomes the accumulator.
    if (!m_startNew || m_pending.isNull())
        applyPending();
    m_pending = op;
    m_startNew = true;
}

void CalculatorState::equals()
{
    if (m_error)
        return;
    applyPending();
    // With no pending operator, a repeated "=" just copies the display: 2 + 3 = = shows 5, then 5.
    m_pending = QChar();
    m_startNew = true;
}

// Assigning a fresh object puts all five members back to their defaults.
void CalculatorState::clear()
{
    *this = CalculatorState();
}

void CalculatorState::backspace()
{
    // After a result or an operator, the display is not an entry being typed, so backspace leaves
    // it alone. Chopping "-5" leaves "-", which becomes "0".
    if (m_error || m_startNew)
        return;
    m_display.chop(1);
    if (m_display.isEmpty() || m_display == QLatin1String("-"))
        m_display = QStringLiteral("0");
}

void CalculatorState::negate()
{
    // Zero is never negated, so "-0" cannot appear. The sign is toggled on the text, so an entry
    // such as "3." becomes "-3." and keeps its digits.
    if (m_error || current() == 0)
        return;
    m_display = m_display.startsWith(QLatin1Char('-')) ? m_display.mid(1) : QStringLiteral("-") + m_display;
}

void CalculatorState::percent()
{
    if (m_error)
        return;
    // 200 + 5 % means 5 percent of 200, as on a desk calculator.
    const double base = m_pending.isNull() ? 1 : m_accumulator;
    show(base * current() / 100);
    m_startNew = true;
}

CalculatorDialog::CalculatorDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("计算器"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    m_display = new QLineEdit(m_state.display(), this);
    m_display->setReadOnly(true);
    m_display->setAlignment(Qt::AlignRight);
    m_display->setMinimumHeight(40);
    QFont font = m_display->font();
    font.setPointSize(font.pointSize() + 6);
    m_display->setFont(font);
    layout->addWidget(m_display);

    // The * and / keys show "×" and "÷", but press still receives the ASCII key strings.
    static const char* const keys[5][4] = {{"C", "←", "±", "/"},
                                           {"7", "8", "9", "*"},
                                           {"4", "5", "6", "-"},
                                           {"1", "2", "3", "+"},
                                           {"0", ".", "%", "="}};
    auto* grid = new QGridLayout;
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 4; ++col) {
            const QString key = QString::fromUtf8(keys[row][col]);
            QString caption = key;
            if (key == QLatin1String("*"))
                caption = QStringLiteral("×");
            else if (key == QLatin1String("/"))
                caption = QStringLiteral("÷");
            auto* button = new QPushButton(caption, this);
            button->setAutoDefault(false);
            button->setMinimumSize(52, 40);
            // The buttons never take focus, so typed keys reach keyPressEvent and Enter is not
            // taken by a focused button.
            button->setFocusPolicy(Qt::NoFocus);
            connect(button, &QPushButton::clicked, this, [this, key] { press(key); });
            grid->addWidget(button, row, col);
        }
    }
    layout->addLayout(grid);
    setFixedSize(sizeHint());
}

QString CalculatorDialog::displayText() const
{
    return m_display->text();
}

void CalculatorDialog::press(const QString& key)
{
    // An empty key becomes a null character, matches no branch and only refreshes the display. The
    // case-insensitive compare lets a typed "c" clear. "\n" also counts as equals.
    const QChar k = key.isEmpty() ? QChar() : key.at(0);
    if (k.isDigit() || k == QLatin1Char('.'))
        m_state.digit(k);
    else if (key == QLatin1String("=") || key == QLatin1String("\n"))
        m_state.equals();
    else if (key.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0)
        m_state.clear();
    else if (key == QStringLiteral("←"))
        m_state.backspace();
    else if (key == QStringLiteral("±"))
        m_state.negate();
    else if (key == QLatin1String("%"))
        m_state.percent();
    else if (QStringLiteral("+-*/").contains(k))
        m_state.operation(k);
    m_display->setText(m_state.display());
}

void CalculatorDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter, Backspace and Delete are mapped first because their text is not in the accepted set.
    // Any other key, such as Escape, goes on to QDialog.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        press(QStringLiteral("="));
        return;
    case Qt::Key_Backspace:
        press(QStringLiteral("←"));
        return;
    case Qt::Key_Delete:
        press(QStringLiteral("C"));
        return;
    default:
        break;
    }
    const QString text = event->text();
    if (!text.isEmpty() && QStringLiteral("0123456789.+-*/=%cC").contains(text.at(0))) {
        press(text.left(1));
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace bidreview::ui
