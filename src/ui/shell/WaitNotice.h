#pragma once

#include <QFrame>

class QLabel;

namespace bidreview::ui {

// TfrmShowHint: the borderless notice shown, not modal, while long corrections run. Whoever starts
// the work creates it, calls showNow() and destroys it when done.
class WaitNotice final : public QFrame
{
    Q_OBJECT
  public:
    explicit WaitNotice(QWidget* parent = nullptr,
                        const QString& text = QStringLiteral("正在进行数据修正,请稍后......"));

    // Shows the notice centred over its parent (or the screen) and paints it before returning,
    // so it is visible even while the caller keeps the event loop busy.
    void showNow();
    QString text() const;

  private:
    QLabel* m_label = nullptr;
};

} // namespace bidreview::ui
