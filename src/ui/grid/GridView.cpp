/*
 * Wraps a QTableView around a GridModel and a GridDelegate so that a screen can apply a column
 * layout, fit widths to the viewport, edit cells and fold grouped rows. Applying a layout and
 * fitting widths share m_applyingLayout. While it is set, columnResized ignores header resize
 * signals and fitColumns returns early, so widths set by code are never stored as the user's
 * widths. Groups live in m_groups: the delegate asks for each column-0 sign through a callback,
 * and a click on column 0 folds or unfolds the group. Enter navigation runs from keyPressEvent and
 * closeEditor into moveToNextEditable.
 */
#include "grid/GridView.h"

#include "core/GridLayoutStore.h"
#include "grid/ColumnFit.h"
#include "grid/GridDelegate.h"
#include "grid/GridLayoutDialog.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace bidreview::ui {

// The model and delegate get the view as parent, so Qt deletes them with it.
GridView::GridView(const QString& gridName, QWidget* parent)
    : QTableView(parent), m_model(new GridModel(this)), m_delegate(new GridDelegate(this))
{
    setObjectName(gridName);
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Tight rows: a laptop screen still shows a dozen bill items under the bidders.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 5);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    setColors(DefaultGridColors());

    // Returns 0 outside column 0 or on a row that is no group's header, 1 for an open group header
    // and 2 for a collapsed one.
    m_delegate->setGroupStateProvider([this](const QModelIndex& index) {
        if (index.column() != 0)
            return 0;
        const int group = groupIndexOf(index.row());
        return group < 0 ? 0 : (m_groups[size_t(group)].collapsed ? 2 : 1);
    });
    connect(m_delegate, &GridDelegate::buttonClicked, this,
            [this](const QModelIndex& index) { Q_EMIT buttonClicked(index.row(), index.column()); });
    connect(m_model, &GridModel::cellEdited, this, &GridView::cellEdited);
    connect(m_model, &GridModel::cellChecked, this, &GridView::cellChecked);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &GridView::toggleColumnEdit);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &GridView::columnResized);
    // New rows may need more or less room than the ones before (see FitColumnWidths).
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { fitColumns(); });
    connect(this, &QAbstractItemView::clicked, this, &GridView::onClicked);

    // With ActionsContextMenu the view's actions form its right-click menu; this adds the layout
    // settings entry to it.
    auto* settings = new QAction(QStringLiteral("表格设置..."), this);
    connect(settings, &QAction::triggered, this, &GridView::editLayout);
    addAction(settings);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void GridView::applyLayout(const core::GridLayout& layout)
{
    applyColumns(layout.columns);
    // An empty model gets one blank row, so the grid still shows a line to type in.
    if (m_model->rowCount() == 0) {
        GridRows rows = m_model->emptyRows();
        rows.append();
        m_model->setRows(std::move(rows));
    }
    setColors(DefaultGridColors());
}

void GridView::applyColumns(std::vector<core::GridColumn> columns)
{
    // Set before touching widths, so the sectionResized signals these calls emit are not stored as
    // user widths and fitColumns does not run part-way.
    m_applyingLayout = true;
    // Every column is unhidden first, so hidden flags from the previous column set do not stay on
    // indexes that now mean other columns.
    for (int c = 0; c < m_model->columnCount(); ++c)
        setColumnHidden(c, false);
    m_model->setColumns(std::move(columns));
    for (int c = 0; c < m_model->columnCount(); ++c)
        setColumnWidth(c, m_model->column(c).ColWidth);
    for (int c = 0; c < m_model->columnCount(); ++c)
        setColumnHidden(c, !m_model->column(c).Showed);
    m_applyingLayout = false;
    // Runs only after the flag is cleared; otherwise fitColumns would return at once.
    fitColumns();
}

void GridView::setStretchField(const QString& field)
{
    m_stretchField = field;
    fitColumns();
}

core::GridLayout GridView::currentLayout() const
{
    return {gridName(), m_model->columns()};
}

void GridView::setColors(const GridColors& colors)
{
    m_model->setColors(colors);
    m_delegate->setActiveCellColor(colors.activeCell);
    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, colors.selection);
    // Selected text keeps the normal text colour, so the selection colour changes only the
    // background.
    colours.setColor(QPalette::HighlightedText, colours.color(QPalette::Text));
    colours.setColor(QPalette::Base, colors.secondaryBand);
    setPalette(colours);
}

void GridView::setComboItems(int column, const QStringList& items)
{
    m_delegate->setComboItems(column, items);
}

void GridView::finishEditing()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    // The editor normally sits on the current cell; look among the viewport's children otherwise.
    QWidget* editor = indexWidget(currentIndex());
    QModelIndex cell = currentIndex();
    // The loop stops as soon as an editor is known. Otherwise it probes each direct child of the
    // viewport one pixel inside its top-left corner and takes the child when it is the index
    // widget of the cell there.
    for (QWidget* child : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (editor)
            break;
        const QModelIndex under = indexAt(child->geometry().topLeft() + QPoint(1, 1));
        if (indexWidget(under) == child) {
            editor = child;
            cell = under;
        }
    }
    if (editor && cell.isValid()) {
        // commitData writes the typed value to the model before the editor closes. NoHint keeps
        // the closeEditor override from moving to another cell.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

int GridView::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void GridView::selectGridRow(int row)
{
    // Keeps the current column, or column 0 when there is none, and moves right past hidden
    // columns. If every column from there on is hidden, it falls back to the starting column. E.g.
    // current column 2, columns 2 and 3 hidden, column 4 shown: column 4 of the row is selected.
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    int target = column;
    while (target < m_model->columnCount() && isColumnHidden(target))
        ++target;
    const QModelIndex cell = m_model->index(row, target < m_model->columnCount() ? target : column);
    setCurrentIndex(cell);
    scrollTo(cell);
}

// Clicking a header switches the column between editable and read-only; saved with the layout.
void GridView::toggleColumnEdit(int column)
{
    m_model->setColumnCanEdit(column, !m_model->column(column).CanEdit);
    viewport()->update();
}

// A drag sets the width the user chose; the stretched column springs back while there is room to fill,
// its own width kept for a narrower window.
void GridView::columnResized(int column, int oldSize, int newSize)
{
    // Ignores resizes made while a layout is applied or widths are fitted, sizes of zero, and
    // sections beyond the model's columns.
    if (m_applyingLayout || newSize <= 0 || column >= m_model->columnCount())
        return;
    // Unless IsStretchedDrag reports a drag of the stretched column, the new width is stored in
    // the model. The refit is told which column was dragged.
    if (!IsStretchedDrag(m_model->columns(), *horizontalHeader(), m_stretchField, column, oldSize))
        m_model->setColumnWidth(column, newSize);
    fitColumns(column);
}

// The widths shown follow the grid's width; the layout keeps the widths the user chose.
void GridView::fitColumns(int kept)
{
    // Skipped while hidden (showEvent refits later) and while a fit is already running, because
    // FitHeaderSections resizes sections and would otherwise re-enter through columnResized.
    if (!isVisible() || m_applyingLayout)
        return;
    m_applyingLayout = true;
    // Takes the viewport width and each column's content size hint, so shown widths follow both
    // the window and the cell contents.
    FitHeaderSections(
        *horizontalHeader(), m_model->columns(), m_stretchField, viewport()->width(),
        [this](int column) { return sizeHintForColumn(column); }, kept);
    m_applyingLayout = false;
}

void GridView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitColumns();
}

// A grid on a hidden page was resized while it could not fit itself.
void GridView::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    fitColumns();
}

bool GridView::isColumnEditable(int column) const
{
    const core::GridColumn& prop = m_model->column(column);
    // Button columns count as editable even when CanEdit is off, so Enter navigation stops on
    // them. Hidden columns never count.
    return !isColumnHidden(column) && (prop.CanEdit || prop.EditorType == core::ColumnEditor::Button);
}

void GridView::moveToNextEditable()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    // Looks to the right in the same row first, then from column 0 of the next row. On the last
    // row with nothing to the right, the current cell stays where it is.
    for (int c = current.column() + 1; c < m_model->columnCount(); ++c) {
        if (isColumnEditable(c)) {
            setCurrentIndex(m_model->index(current.row(), c));
            return;
        }
    }
    if (current.row() + 1 >= m_model->rowCount())
        return;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (isColumnEditable(c)) {
            setCurrentIndex(m_model->index(current.row() + 1, c));
            return;
        }
    }
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only when no editor is open. An Enter that closes an editor arrives through closeEditor
    // instead.
    if (enter && m_enterNavigation && state() != QAbstractItemView::EditingState) {
        moveToNextEditable();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // A commit by Enter comes with SubmitModelCache. It is passed on as NoHint, so the base class
    // does nothing further for it, and the move to the next editable cell happens here.
    const bool next = m_enterNavigation && hint == QAbstractItemDelegate::SubmitModelCache;
    QTableView::closeEditor(editor, next ? QAbstractItemDelegate::NoHint : hint);
    if (next)
        moveToNextEditable();
}

int GridView::groupIndexOf(int headerRow) const
{
    // Linear search by header row; -1 when the row heads no group.
    for (size_t i = 0; i < m_groups.size(); ++i) {
        if (m_groups[i].headerRow == headerRow)
            return int(i);
    }
    return -1;
}

void GridView::setGroups(std::vector<GridGroup> groups)
{
    // Spans and hidden rows left by the old groups are undone before the new groups are applied.
    clearSpans();
    for (int r = 0; r < m_model->rowCount(); ++r)
        setRowHidden(r, false);
    m_groups = std::move(groups);
    const int columns = m_model->columnCount();
    for (int r = 0; r < m_model->rowCount(); ++r) {
        // A header row spans column 1 to the last column, so its caption runs across the row. E.g.
        // with 5 columns the span covers columns 1 to 4. With fewer than 3 columns no span is set.
        if (m_model->rowInfo(r).isHeader() && columns > 2)
            setSpan(r, 1, 1, columns - 1);
    }
    // Groups that arrive collapsed have their rows hidden here.
    for (const GridGroup& group : m_groups) {
        if (group.collapsed)
            setGroupCollapsed(group.headerRow, true);
    }
}

void GridView::setGroupCollapsed(int headerRow, bool collapsed)
{
    const int index = groupIndexOf(headerRow);
    if (index < 0)
        return;
    GridGroup& group = m_groups[size_t(index)];
    group.collapsed = collapsed;
    // Hides or shows rows headerRow+1 through lastRow, clipped to the row count. E.g. header 4
    // with lastRow 9 acts on rows 5 to 9.
    for (int r = group.headerRow + 1; r <= group.lastRow && r < m_model->rowCount(); ++r)
        setRowHidden(r, collapsed);
    viewport()->update();
}

void GridView::onClicked(const QModelIndex& index)
{
    if (index.column() != 0)
        return;
    // Only a click on a group header's column 0 folds or unfolds; other clicks are ignored.
    const int group = groupIndexOf(index.row());
    if (group >= 0)
        setGroupCollapsed(index.row(), !m_groups[size_t(group)].collapsed);
}

bool GridView::editLayout()
{
    // False when the dialog is cancelled. On confirmation the layout counts as loaded, and it is
    // written only when a layout file is set.
    if (!EditGridLayout(*this))
        return false;
    m_layoutLoaded = true;
    if (!m_layoutFile.isEmpty())
        core::SaveGridLayouts(m_layoutFile, {currentLayout()});
    Q_EMIT layoutEdited();
    return true;
}

} // namespace bidreview::ui
