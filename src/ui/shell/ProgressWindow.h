#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace bidreview::ui {

// The modal window of long work: a line of text over two bars, the whole job and the current step.
// It is shown without a nested event loop so the work keeps running on the caller's stack. "取消" only
// records the wish: the engine stops at the next point where nothing is left half done.
class ProgressWindow final : public QDialog
{
    Q_OBJECT
  public:
    explicit ProgressWindow(QWidget* parent = nullptr, const QString& caption = QStringLiteral("提示"));

    void setText(const QString& text);
    // bar 0: overall, bar 1: current step; percent is clamped to 0..100.
    void setValue(int bar, int percent);

    QString text() const;
    int value(int bar) const;
    bool cancelPressed() const { return m_cancelPressed; }
    QPushButton* cancelButton() const { return m_cancel; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QLabel* m_text = nullptr;
    QProgressBar* m_bars[2] = {nullptr, nullptr};
    QPushButton* m_cancel = nullptr;
    bool m_cancelPressed = false;
};

} // namespace bidreview::ui
