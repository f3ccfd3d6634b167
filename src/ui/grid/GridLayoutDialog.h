#pragma once

#include "core/GridColumn.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QSpinBox;

namespace bidreview::core {
class Prompter;
}

namespace bidreview::ui {

class GridView;
class TreeListView;

// "表格设置": the columns of one grid, edited on copies until "确定(&O)".
class GridLayoutDialog final : public QDialog
{
    Q_OBJECT
  public:
    // Without a prompter, messages and questions are message boxes.
    explicit GridLayoutDialog(std::vector<core::GridColumn> columns, QWidget* parent = nullptr,
                              core::Prompter* prompter = nullptr);

    const std::vector<core::GridColumn>& columns() const { return m_entries; }
    int currentEntry() const;
    void setCurrentEntry(int entry);

    // The buttons under the list.
    void addColumn();
    void deleteColumn();
    void moveUp();
    void moveDown();
    void showAll();
    void invertShown();

  private:
    QWidget* buildListGroup();
    QWidget* buildColumnGroup();
    void connectEditors();
    void refreshList(int current);
    void refreshItem(int entry);
    void showEntry(int entry);
    void onItemChanged(QListWidgetItem* item);
    template <typename Change> void editCurrent(Change change);
    void inform(const QString& message);
    bool confirm(const QString& question);

    std::vector<core::GridColumn> m_entries;
    core::Prompter* m_prompter;
    bool m_loading = false;
    QListWidget* m_list = nullptr;
    QWidget* m_columnGroup = nullptr;
    QLineEdit* m_caption = nullptr;
    QComboBox* m_alignment = nullptr;
    QSpinBox* m_width = nullptr;
    QSpinBox* m_decimals = nullptr;
    QLineEdit* m_field = nullptr;
    QLineEdit* m_colId = nullptr;
    QComboBox* m_kind = nullptr;
    QCheckBox* m_shown = nullptr;
    QCheckBox* m_canEdit = nullptr;
    QCheckBox* m_isSum = nullptr;
};

// Opens the dialog for the grid; on "确定(&O)" the grid's columns are rebuilt from the entries.
// The caller reloads the rows when this returns true.
bool EditGridLayout(GridView& grid, core::Prompter* prompter = nullptr);
// The same for a tree list, whose columns are recreated by kind (drop-downs show 50 entries).
bool EditTreeListLayout(TreeListView& tree, core::Prompter* prompter = nullptr);

} // namespace bidreview::ui
