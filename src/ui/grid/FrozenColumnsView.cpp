/*
 * Overlays the main table with a child QTableView that shows only the first m_frozen columns,
 * pinned over the left edge of the viewport. Both views share one model and one selection model.
 * Their vertical scroll bars drive each other, and a column resized in either header is resized in
 * the other. The overlay's width is recomputed on resizes so it always covers exactly the frozen
 * columns.
 */
#include "grid/FrozenColumnsView.h"

#include <QHeaderView>
#include <QPalette>
#include <QScrollBar>

namespace bidreview::ui {

namespace {

void StyleTable(QTableView& view, const GridColors& colors)
{
    QPalette palette = view.palette();
    // With alternating colours, Qt draws row 0 in Base, so the first row takes secondaryBand.
    palette.setColor(QPalette::Base, colors.secondaryBand);
    palette.setColor(QPalette::AlternateBase, colors.primaryBand);
    palette.setColor(QPalette::Highlight, colors.selection);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    view.setPalette(palette);
    view.setAlternatingRowColors(true);
}

} // namespace

FrozenColumnsView::FrozenColumnsView(const QString& name, QWidget* parent)
    : QTableView(parent), m_frozenView(new QTableView(this))
{
    setObjectName(name);
    m_frozenView->setObjectName(name + QStringLiteral("Frozen"));
    // Both views get identical behaviour so rows in the overlay line up with rows beneath it.
    for (QTableView* view : {static_cast<QTableView*>(this), m_frozenView}) {
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setWordWrap(false);
        view->verticalHeader()->hide();
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->horizontalHeader()->setHighlightSections(false);
        view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    }
    // moveCursor adjusts the horizontal scroll bar in pixels, which needs per-pixel scrolling.
    setHorizontalScrollMode(ScrollPerPixel);
    // Keyboard focus and cursor movement stay with the main view.
    m_frozenView->setFocusPolicy(Qt::NoFocus);
    // The overlay never scrolls on its own; its vertical position follows the main view's bar.
    m_frozenView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozenView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozenView->setStyleSheet(
        QStringLiteral("QTableView { border: none; border-right: 2px solid #A0A0A0; }"));
    // The main viewport goes beneath the overlay, so frozen cells cover the scrolled ones.
    viewport()->stackUnder(m_frozenView);
    setRowLines(1);
    setColors(DefaultGridColors());

    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &FrozenColumnsView::sectionResized);
    connect(m_frozenView->horizontalHeader(), &QHeaderView::sectionResized, this,
            &FrozenColumnsView::frozenSectionResized);
    // setValue emits valueChanged only when the value changes, so these two connections do not
    // loop.
    connect(m_frozenView->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozenView->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // A click on a frozen cell selects the row as a click beside it would.
    connect(m_frozenView, &QTableView::doubleClicked, this, &QTableView::doubleClicked);
}

void FrozenColumnsView::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    m_frozenView->setModel(model);
    // Must come after QTableView::setModel, which creates the selection model the overlay shares.
    // Sharing it makes a selection in either view show in both.
    m_frozenView->setSelectionModel(selectionModel());
    connect(model, &QAbstractItemModel::modelReset, this, &FrozenColumnsView::updateFrozenColumns);
    connect(model, &QAbstractItemModel::columnsInserted, this, &FrozenColumnsView::updateFrozenColumns);
    updateFrozenColumns();
}

void FrozenColumnsView::setFrozenColumns(int count)
{
    m_frozen = count;
    updateFrozenColumns();
}

void FrozenColumnsView::setRowLines(int lines)
{
    // Font height per line plus 8 pixels; for example, a 16-pixel font with 2 lines gives 40. Both
    // vertical headers get it so rows stay aligned.
    const int height = fontMetrics().height() * lines + 8;
    verticalHeader()->setDefaultSectionSize(height);
    m_frozenView->verticalHeader()->setDefaultSectionSize(height);
}

void FrozenColumnsView::setColors(const GridColors& colors)
{
    StyleTable(*this, colors);
    StyleTable(*m_frozenView, colors);
}

void FrozenColumnsView::updateFrozenColumns()
{
    if (!model())
        return;
    const int columns = model()->columnCount();
    for (int c = 0; c < columns; ++c) {
        // The overlay shows only the frozen columns, at the main view's widths.
        m_frozenView->setColumnHidden(c, c >= m_frozen);
        if (c < m_frozen)
            m_frozenView->setColumnWidth(c, columnWidth(c));
    }
    // With no frozen columns, the overlay is hidden.
    m_frozenView->setVisible(m_frozen > 0);
    updateFrozenGeometry();
}

int FrozenColumnsView::frozenWidth() const
{
    int width = 0;
    // Sums the main view's widths of the frozen columns, bounded by the model's column count.
    for (int c = 0; c < m_frozen && model() && c < model()->columnCount(); ++c)
        width += columnWidth(c);
    return width;
}

void FrozenColumnsView::updateFrozenGeometry()
{
    // Spans the header and the viewport height, so the frozen header sits over the main header.
    m_frozenView->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), frozenWidth(),
                              viewport()->height() + horizontalHeader()->height());
}

void FrozenColumnsView::sectionResized(int column, int, int newSize)
{
    if (column < m_frozen) {
        // A frozen column resized in the main header widens the overlay's copy and the overlay
        // itself.
        m_frozenView->setColumnWidth(column, newSize);
        updateFrozenGeometry();
    }
}

void FrozenColumnsView::frozenSectionResized(int column, int, int newSize)
{
    if (column < m_frozen)
        setColumnWidth(column, newSize);
}

void FrozenColumnsView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    updateFrozenGeometry();
}

// Moving left does not let the cursor vanish under the frozen columns.
QModelIndex FrozenColumnsView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = QTableView::moveCursor(action, modifiers);
    // Example: with frozenWidth 120 and the new cell's left edge at 80, the bar moves back by 40
    // pixels so the cell appears just right of the frozen part.
    if (action == MoveLeft && current.column() >= m_frozen &&
        visualRect(current).topLeft().x() < frozenWidth()) {
        const int newValue =
            horizontalScrollBar()->value() + visualRect(current).topLeft().x() - frozenWidth();
        horizontalScrollBar()->setValue(newValue);
    }
    return current;
}

void FrozenColumnsView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // A frozen cell is always in sight horizontally, so only the row is brought into view, through
    // the first unfrozen column, or column 0 when every column is frozen.
    if (index.column() >= m_frozen)
        QTableView::scrollTo(index, hint);
    else if (index.isValid())
        QTableView::scrollTo(model()->index(index.row(), m_frozen < model()->columnCount() ? m_frozen : 0),
                             hint);
}

} // namespace bidreview::ui
