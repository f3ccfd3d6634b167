#pragma once

#include "core/GridLayout.h"
#include "grid/GridColors.h"
#include "grid/GridModel.h"

#include <QTableView>
#include <vector>

namespace bidreview::ui {

class GridDelegate;

// A collapsible group of a grouped grid: its header row and the last row it spans.
struct GridGroup
{
    int headerRow = 0;
    int lastRow = 0;
    bool collapsed = false;
};

// The grid every screen shows its rows in. Its object name is the grid's name in "GridInfo.xml";
// its columns come from there (LoadGridLayouts) and its rows from FillGrid and friends.
// Column 0 is the fixed column: centred, holding row numbers or group signs.
class GridView : public QTableView
{
    Q_OBJECT
  public:
    explicit GridView(const QString& gridName = {}, QWidget* parent = nullptr);

    QString gridName() const { return objectName(); }
    GridModel* gridModel() const { return m_model; }
    GridDelegate* gridDelegate() const { return m_delegate; }

    // Layout: every column shown, the descriptors taken over, widths set, hidden columns hidden.
    void applyLayout(const core::GridLayout& layout);
    void applyColumns(std::vector<core::GridColumn> columns);
    core::GridLayout currentLayout() const;
    // The column bound to this field takes the room the others leave (see FitColumnWidths); by default
    // the last text column does.
    void setStretchField(const QString& field);
    // The file "表格设置..." saves to, set when the layout is loaded from it.
    void setLayoutFile(const QString& path) { m_layoutFile = path; }
    QString layoutFile() const { return m_layoutFile; }
    // Only layouts that were loaded (or set by the user) are written back to the file.
    bool isLayoutLoaded() const { return m_layoutLoaded; }
    void setLayoutLoaded(bool loaded) { m_layoutLoaded = loaded; }

    void setColors(const GridColors& colors);
    // Rows coloured by their marker kind (data rows tinted, group headers white with red text).
    void setMarkerKindColors(bool on) { m_model->setMarkerKindColors(on); }
    // Enter moves to the next editable cell instead of just ending the edit.
    void setEnterNavigation(bool on) { m_enterNavigation = on; }
    void setComboItems(int column, const QStringList& items);
    void setCellStyler(CellStyler styler) { m_model->setCellStyler(std::move(styler)); }

    // Ends a cell edit in progress, keeping what was typed.
    void finishEditing();
    int currentRow() const;
    void selectGridRow(int row);

    void setGroups(std::vector<GridGroup> groups);
    const std::vector<GridGroup>& groups() const { return m_groups; }
    void setGroupCollapsed(int headerRow, bool collapsed);

    // Opens "表格设置"; on confirmation saves the layout and reports layoutEdited.
    bool editLayout();

  Q_SIGNALS:
    void buttonClicked(int row, int column);
    void cellEdited(int row, int column);
    void cellChecked(int row, int column, bool checked);
    // The user changed the columns: the screen reloads the rows.
    void layoutEdited();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void toggleColumnEdit(int column);
    void columnResized(int column, int oldSize, int newSize);
    void fitColumns(int kept = -1);
    void moveToNextEditable();
    bool isColumnEditable(int column) const;
    int groupIndexOf(int headerRow) const;
    void onClicked(const QModelIndex& index);

    GridModel* m_model;
    GridDelegate* m_delegate;
    QString m_layoutFile;
    QString m_stretchField;
    bool m_layoutLoaded = false;
    bool m_applyingLayout = false;
    bool m_enterNavigation = false;
    std::vector<GridGroup> m_groups;
};

} // namespace bidreview::ui
