#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace bidreview::core {
class SysConfig;
}

namespace bidreview::ui {

// TfrmHintEveryDay: one hint of "每日提示.txt" at a time. The position of the next hint is kept in the
// settings, so the hints go round from one run of the program to the next.
class HintEveryDayDialog final : public QDialog
{
    Q_OBJECT
  public:
    HintEveryDayDialog(const QString& hintsFile, core::SysConfig& settings, QWidget* parent = nullptr);

    // Shows the hint at the stored position and moves the position on.
    void displayHint();

    QString hintText() const;
    QCheckBox* showNextTimeCheck() const { return m_showNextTime; }
    QPushButton* nextButton() const { return m_next; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    core::SysConfig& m_settings;
    QStringList m_hints;
    QPlainTextEdit* m_text = nullptr;
    QCheckBox* m_showNextTime = nullptr;
    QPushButton* m_next = nullptr;
};

} // namespace bidreview::ui
