/*
 * A QTreeView that shows a TreeListModel through a GridDelegate and is laid out from grid layouts
 * the same way a grid is. applyLayout and applyColumns push column definitions into the model and
 * then widths and visibility into the view; currentLayout reads them back. m_applyingLayout keeps
 * header resizes the code makes itself from being stored as user widths and stops fitColumns from
 * re-entering. Columns are fitted on show, on resize, when the stretch field changes and after
 * each user drag.
 */
#include "grid/TreeListView.h"

#include "core/GridLayoutStore.h"
#include "grid/ColumnFit.h"
#include "grid/GridDelegate.h"
#include "grid/GridLayoutDialog.h"

#include <QAction>
#include <QHeaderView>

namespace bidreview::ui {

TreeListView::TreeListView(const QString& name, QWidget* parent)
    : QTreeView(parent), m_model(new TreeListModel(this)), m_delegate(new GridDelegate(this))
{
    setObjectName(name);
    setModel(m_model);
    setItemDelegate(m_delegate);
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    header()->setDefaultAlignment(Qt::AlignCenter);
    header()->setStretchLastSection(false);
    setColors(DefaultGridColors());
    connect(m_delegate, &GridDelegate::buttonClicked, this, &TreeListView::buttonClicked);
    connect(header(), &QHeaderView::sectionResized, this, &TreeListView::columnResized);
    // With ActionsContextMenu the view's actions form its context menu, so this item opens the
    // layout dialog.
    auto* settings = new QAction(QStringLiteral("表格设置..."), this);
    connect(settings, &QAction::triggered, this, &TreeListView::editLayout);
    addAction(settings);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TreeListView::applyLayout(const core::GridLayout& layout, int comboRows)
{
    applyColumns(layout.columns, comboRows);
    // Each applied layout resets the colours to the defaults.
    setColors(DefaultGridColors());
}

void TreeListView::applyColumns(std::vector<core::GridColumn> columns, int comboRows)
{
    // Set before any header change, so the sectionResized signals from setColumnWidth below do not
    // overwrite the model's widths.
    m_applyingLayout = true;
    m_delegate->setComboVisibleRows(comboRows);
    // Old columns are unhidden before the model is reset, so hidden flags do not carry over to new
    // columns at the same index.
    for (int c = 0; c < m_model->columnCount(); ++c)
        setColumnHidden(c, false);
    m_model->setColumns(std::move(columns));
    for (int c = 0; c < m_model->columnCount(); ++c) {
        setColumnWidth(c, m_model->column(c).ColWidth);
        setColumnHidden(c, !m_model->column(c).Showed);
    }
    m_applyingLayout = false;
    // Runs after the flag is cleared, since fitColumns returns early while it is set.
    fitColumns();
}

void TreeListView::setStretchField(const QString& field)
{
    m_stretchField = field;
    fitColumns();
}

core::GridLayout TreeListView::currentLayout() const
{
    // Widths come from the model, where drags store them; only visibility is read from the view.
    core::GridLayout layout{gridName(), m_model->columns()};
    for (int c = 0; c < int(layout.columns.size()); ++c)
        layout.columns[size_t(c)].Showed = !isColumnHidden(c);
    return layout;
}

void TreeListView::setColors(const GridColors& colors)
{
    m_model->setColors(colors);
    m_delegate->setActiveCellColor(colors.activeCell);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colors.primaryBand);
    colours.setColor(QPalette::AlternateBase, colors.secondaryBand);
    colours.setColor(QPalette::Highlight, colors.selection);
    // Selected rows keep the normal text colour over the selection background.
    colours.setColor(QPalette::HighlightedText, colours.color(QPalette::Text));
    setPalette(colours);
}

void TreeListView::setComboItems(int column, const QStringList& items)
{
    m_delegate->setComboItems(column, items);
}

// As GridView: a drag sets the chosen width, except on the stretched column while it fills the room.
void TreeListView::columnResized(int column, int oldSize, int newSize)
{
    // Resizes the code makes itself, collapsed sections and columns beyond the model are ignored.
    if (m_applyingLayout || newSize <= 0 || column >= m_model->columnCount())
        return;
    if (!IsStretchedDrag(m_model->columns(), *header(), m_stretchField, column, oldSize))
        m_model->setColumnWidth(column, newSize);
    fitColumns(column);
}

void TreeListView::fitColumns(int kept)
{
    // A hidden view has no useful viewport width; the flag also stops recursion, because resizing
    // sections here emits sectionResized back into columnResized.
    if (!isVisible() || m_applyingLayout)
        return;
    m_applyingLayout = true;
    FitHeaderSections(
        *header(), m_model->columns(), m_stretchField, viewport()->width(),
        [this](int column) { return sizeHintForColumn(column); }, kept);
    m_applyingLayout = false;
}

void TreeListView::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    fitColumns();
}

void TreeListView::showEvent(QShowEvent* event)
{
    QTreeView::showEvent(event);
    fitColumns();
}

bool TreeListView::editLayout()
{
    if (!EditTreeListLayout(*this))
        return false;
    // After confirmation the layout counts as loaded, so SaveGridLayouts writes it back later.
    m_layoutLoaded = true;
    // With no layout file, only the copy in memory changes.
    if (!m_layoutFile.isEmpty())
        core::SaveGridLayouts(m_layoutFile, {currentLayout()});
    Q_EMIT layoutEdited();
    return true;
}

} // namespace bidreview::ui
