#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

namespace bidreview::ui {

// A pocket calculator that works left to right as desk calculators do: 2 + 3 × 4 = 20.
class CalculatorState final
{
  public:
    void digit(QChar d);      // '0'..'9' or '.'
    void operation(QChar op); // '+', '-', '*', '/'
    void equals();
    void clear();
    void backspace();
    void negate();
    void percent();

    QString display() const { return m_display; }
    bool hasError() const { return m_error; }

  private:
    double current() const;
    void applyPending();
    void show(double value);

    QString m_display = QStringLiteral("0");
    double m_accumulator = 0;
    QChar m_pending;
    bool m_startNew = true;
    bool m_error = false;
};

// The program's own calculator, used where the desktop offers none.
class CalculatorDialog final : public QDialog
{
    Q_OBJECT
  public:
    explicit CalculatorDialog(QWidget* parent = nullptr);

    QString displayText() const;
    // Feeds one key as if it was pressed ("0".."9", ".", "+", "-", "*", "/", "=", "C", "←", "±", "%").
    void press(const QString& key);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    CalculatorState m_state;
    QLineEdit* m_display = nullptr;
};

} // namespace bidreview::ui
