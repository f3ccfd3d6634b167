#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QProgressBar;

namespace bidreview::core {
class Prompter;
}

namespace bidreview::ui {

// "拆分XML": one bid file split into a file per single project or per unit project, written next to it.
class SplitBidFileDialog final : public QDialog
{
    Q_OBJECT

  public:
    SplitBidFileDialog(core::Prompter& prompter, QWidget* parent = nullptr);

    // The files the last split wrote.
    const QStringList& written() const { return m_written; }

  private:
    void chooseFile();
    void split();

    core::Prompter& m_prompter;
    QLineEdit* m_file = nullptr;
    QComboBox* m_by = nullptr;
    QProgressBar* m_progress = nullptr;
    QStringList m_written;
};

} // namespace bidreview::ui
