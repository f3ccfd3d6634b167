#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace bidreview::ui {

// TfrmSplash: the borderless picture shown while the program starts. Start-up waits for its
// one-second timer even when the user clicks the picture away.
class SplashWindow final : public QWidget
{
    Q_OBJECT
  public:
    // picturePath: "splash.bmp" of the program folder; the built-in picture stands in when it
    // cannot be loaded.
    explicit SplashWindow(const QString& picturePath, QWidget* parent = nullptr);

    bool timerRunning() const { return m_timer.isActive(); }
    // Shows the window, paints it at once and returns when the timer has fired.
    void showAndWait();

    QString versionLabelText() const { return m_version->text(); }
    QString dateLabelText() const { return m_date->text(); }

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QLabel* m_picture = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_date = nullptr;
    QTimer m_timer;
};

} // namespace bidreview::ui
