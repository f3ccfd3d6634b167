#pragma once

#include "core/GridLayout.h"
#include "grid/GridColors.h"
#include "grid/TreeListModel.h"

#include <QTreeView>

namespace bidreview::ui {

class GridDelegate;

// A tree list whose columns come from "GridInfo.xml" like a grid's: ticks, buttons, drop-downs and
// memos by the column's kind. Its object name is its name in the file.
class TreeListView : public QTreeView
{
    Q_OBJECT
  public:
    explicit TreeListView(const QString& name = {}, QWidget* parent = nullptr);

    QString gridName() const { return objectName(); }
    TreeListModel* treeModel() const { return m_model; }
    GridDelegate* gridDelegate() const { return m_delegate; }

    // Recreates the columns: kinds by EditorType, then caption, width, alignment and visibility.
    // Drop-downs show `comboRows` entries at once.
    void applyLayout(const core::GridLayout& layout, int comboRows = 30);
    void applyColumns(std::vector<core::GridColumn> columns, int comboRows);
    core::GridLayout currentLayout() const;
    // The column bound to this field takes the room the others leave; by default the last text column.
    void setStretchField(const QString& field);
    void setLayoutFile(const QString& path) { m_layoutFile = path; }
    QString layoutFile() const { return m_layoutFile; }
    bool isLayoutLoaded() const { return m_layoutLoaded; }
    void setLayoutLoaded(bool loaded) { m_layoutLoaded = loaded; }

    void setColors(const GridColors& colors);
    void setComboItems(int column, const QStringList& items);

    // Opens "表格设置"; on confirmation saves the layout and reports layoutEdited.
    bool editLayout();

  Q_SIGNALS:
    void buttonClicked(const QModelIndex& cell);
    void layoutEdited();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void columnResized(int column, int oldSize, int newSize);
    void fitColumns(int kept = -1);

    TreeListModel* m_model;
    GridDelegate* m_delegate;
    QString m_layoutFile;
    QString m_stretchField;
    bool m_layoutLoaded = false;
    bool m_applyingLayout = false;
};

} // namespace bidreview::ui
