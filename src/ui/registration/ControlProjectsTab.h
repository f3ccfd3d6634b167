#pragma once

#include "workspace/ScreenRegistry.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace bidreview::ui {

class GridView;

// Tab "预算造价文件" of the control-price screen: the control-price projects, one bid file each,
// added, renamed in place and deleted; the batch import of the tenderee folder starts here too.
class ControlProjectsTab final : public QWidget
{
    Q_OBJECT
  public:
    ControlProjectsTab(ScreenContext context, QWidget* parent = nullptr);

    // Lists the control price's projects again, keeping the selected one where it is still there.
    void fill();

    // "增加工程(&I)" with the name and file fields.
    void addProject();
    // The file button: the chosen file goes into "文件位置：" and names the project when it has no name.
    void chooseFile();
    // "删除工程" on a grid row, after the question.
    void deleteProject(int row);
    // "批量导入(&B)【招标代理用】": the window "批量导入工程"; the grid is refilled when it was confirmed.
    void batchImport();

    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* fileEdit() const { return m_file; }
    QPushButton* fileButton() const { return m_fileButton; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* batchButton() const { return m_batch; }
    GridView* grid() const { return m_grid; }

  private:
    QWidget* buildFields();
    void onButtonClicked(int row, int column);
    void onCellEdited(int row, int column);
    qint64 projectOfRow(int row) const;
    QString fieldOf(int column) const;

    ScreenContext m_context;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_file = nullptr;
    QPushButton* m_fileButton = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_batch = nullptr;
    GridView* m_grid = nullptr;
};

} // namespace bidreview::ui
