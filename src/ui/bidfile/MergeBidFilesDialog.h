#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace bidreview::core {
class Prompter;
}

namespace bidreview::ui {

// "合并XML": appends the single or unit projects of further bid files to a main file and writes the
// result under the merged project's name in the main file's folder.
class MergeBidFilesDialog final : public QDialog
{
    Q_OBJECT

  public:
    MergeBidFilesDialog(core::Prompter& prompter, QWidget* parent = nullptr);

    // The file the last merge wrote; empty before.
    QString written() const { return m_written; }

  private:
    void chooseMain();
    void addSecondary();
    void removeSecondary();
    void merge();

    core::Prompter& m_prompter;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_main = nullptr;
    QListWidget* m_secondary = nullptr;
    QComboBox* m_by = nullptr;
    QString m_written;
};

} // namespace bidreview::ui
