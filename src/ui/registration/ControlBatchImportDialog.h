#pragma once

#include "workspace/ScreenRegistry.h"

#include <QDialog>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace bidreview::ui {

// "批量导入工程": the control-price files of the tenderee folder imported in one go, as the tender
// agent lays them out; then the folder batch import of the bidders. Accepted once the control price
// was imported (whatever became of the bidders).
class ControlBatchImportDialog final : public QDialog
{
    Q_OBJECT
  public:
    ControlBatchImportDialog(ScreenContext context, QWidget* parent = nullptr);

    // "确定(&O)": keeps the folders, imports, opens "批量导入投标人". Stays open on the parameter page
    // when nothing could be imported.
    void confirm();
    // "选择目录": the base folder.
    void chooseBaseFolder();

    QLineEdit* tenderNumberEdit() const { return m_tenderNumber; }
    QLineEdit* tendererFolderEdit() const { return m_tendererFolder; }
    QLineEdit* baseFolderEdit() const { return m_baseFolder; }
    QLineEdit* billDataFolderEdit() const { return m_billDataFolder; }
    QPushButton* chooseFolderButton() const { return m_chooseFolder; }
    QCheckBox* deleteControlCheck() const { return m_deleteControl; }
    QCheckBox* deleteBiddersCheck() const { return m_deleteBidders; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QLabel* progressLabel() const { return m_progressText; }
    QProgressBar* progressBar(int bar) const { return m_bars[bar]; }
    // 0 the parameters, 1 the progress page "进度".
    int currentPage() const;

  private:
    QWidget* buildParameterPage();
    QWidget* buildProgressPage();
    QLineEdit* addField(QGridLayout* grid, int row, const QString& caption, const QString& name);
    void loadValues();
    bool saveValues();
    void showPage(int page);

    ScreenContext m_context;
    QStackedWidget* m_pages = nullptr;
    QLineEdit* m_tenderNumber = nullptr;
    QLineEdit* m_tendererFolder = nullptr;
    QLineEdit* m_baseFolder = nullptr;
    QLineEdit* m_billDataFolder = nullptr;
    QPushButton* m_chooseFolder = nullptr;
    QCheckBox* m_deleteControl = nullptr;
    QCheckBox* m_deleteBidders = nullptr;
    QLabel* m_progressText = nullptr;
    QProgressBar* m_bars[2] = {nullptr, nullptr};
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace bidreview::ui
