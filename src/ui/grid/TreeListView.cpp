#include "grid/TreeListView.h"

#include "core/GridLayoutStore.h"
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
    connect(header(), &QHeaderView::sectionResized, this, [this](int, int, int newSize) {
        if (!m_applyingLayout && newSize > 0)
            takeColumnWidths();
    });
    auto* settings = new QAction(QStringLiteral("表格设置..."), this);
    connect(settings, &QAction::triggered, this, &TreeListView::editLayout);
    addAction(settings);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TreeListView::applyLayout(const core::GridLayout& layout, int comboRows)
{
    applyColumns(layout.columns, comboRows);
    setColors(DefaultGridColors());
}

void TreeListView::applyColumns(std::vector<core::GridColumn> columns, int comboRows)
{
    m_applyingLayout = true;
    m_delegate->setComboVisibleRows(comboRows);
    for (int c = 0; c < m_model->columnCount(); ++c)
        setColumnHidden(c, false);
    m_model->setColumns(std::move(columns));
    for (int c = 0; c < m_model->columnCount(); ++c) {
        setColumnWidth(c, m_model->column(c).ColWidth);
        setColumnHidden(c, !m_model->column(c).Showed);
    }
    m_applyingLayout = false;
}

core::GridLayout TreeListView::currentLayout() const
{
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
    colours.setColor(QPalette::HighlightedText, colours.color(QPalette::Text));
    setPalette(colours);
}

void TreeListView::setComboItems(int column, const QStringList& items)
{
    m_delegate->setComboItems(column, items);
}

void TreeListView::takeColumnWidths()
{
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (!isColumnHidden(c))
            m_model->setColumnWidth(c, columnWidth(c));
    }
}

bool TreeListView::editLayout()
{
    if (!EditTreeListLayout(*this))
        return false;
    m_layoutLoaded = true;
    if (!m_layoutFile.isEmpty())
        core::SaveGridLayouts(m_layoutFile, {currentLayout()});
    Q_EMIT layoutEdited();
    return true;
}

} // namespace bidreview::ui
