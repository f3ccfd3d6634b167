/*
 * Paints each grid cell from what the model reports for it, and turns mouse and key events into
 * tick toggles or button clicks. paint picks one of four ways to draw, from the editor-type role,
 * the check state, the button role and the group-state provider. It then draws the active-cell
 * frame itself in place of the style's focus rectangle. editorEvent sends button cells to
 * handleButton, which remembers the pressed cell in m_pressed, so paint draws it sunken and only a
 * release on that same cell counts as a click. Drop-down and memo editors are made, loaded, saved
 * and sized here; tick and button cells get no editor, and other kinds fall back to
 * QStyledItemDelegate.
 */
#include "grid/GridDelegate.h"

#include "core/GridColumn.h"
#include "grid/GridRoles.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>

namespace bidreview::ui {

namespace {

// Reads the column's editor kind from the GridRole::EditorType role; a cell without that role
// reads as 0 through toInt.
int EditorType(const QModelIndex& index)
{
    return index.data(GridRole::EditorType).toInt();
}

// Uses the view's own style so cells match it; when the option carries no widget, the application
// style is used.
QStyle* StyleOf(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

// Rectangle of the given size centred in outer, e.g. outer (0,0,100,20) has centre (49,9), so a
// 13x13 size starts at (43,3).
QRect Centred(const QRect& outer, const QSize& size)
{
    return QRect(outer.center() - QPoint(size.width() / 2, size.height() / 2), size);
}

// Memo editors open at least this tall, even in a single-line row, so several lines stay visible
// while typing.
constexpr int kMemoMinHeight = 96;

} // namespace

GridDelegate::GridDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    // initStyleOption fills text, font, colours and check state from the model into a copy,
    // leaving the caller's option as it was.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // A finding a screen colours (a changed quantity, a negative price) stays in its colour when its
    // row is selected; selected rows otherwise draw every text alike.
    if (const QVariant finding = index.data(GridRole::Finding); finding.isValid())
        opt.palette.setColor(QPalette::HighlightedText, finding.value<QColor>());
    // Focus is cleared so the style draws no focus rectangle; the saved flag draws the thicker
    // active-cell frame last, over whichever branch ran.
    const bool focused = opt.state & QStyle::State_HasFocus;
    opt.state &= ~QStyle::State_HasFocus;

    const QVariant check = index.data(Qt::CheckStateRole);
    // Without a provider, no cell counts as a group header.
    const int group = m_groupState ? m_groupState(index) : 0;
    // A tick column draws a centred check box only when the model returns a check state; otherwise
    // the cell is tested against the other kinds.
    if (EditorType(index) == core::ColumnEditor::Check && check.isValid()) {
        paintBackground(painter, opt);
        paintTick(painter, opt, Qt::CheckState(check.toInt()));
    } else if (index.data(GridRole::HasButton).toBool()) {
        paintBackground(painter, opt);
        // The button is drawn sunken while it is the cell a press armed in m_pressed and no
        // release has come yet.
        paintButton(painter, opt, index.data().toString(), m_pressed == index);
    } else if (group != 0) {
        paintBackground(painter, opt);
        // Group state 2 draws a plus; any other nonzero value draws a minus.
        paintGroupSign(painter, opt, group == 2);
    } else {
        opt.features &= ~QStyleOptionViewItem::HasCheckIndicator; // ticks only in tick columns
        StyleOf(opt)->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    }
    if (focused)
        paintActiveFrame(painter, opt);
}

// The option is taken by value, so clearing text, tick and icon only affects this call, and the
// style draws just the selection and band colours.
void GridDelegate::paintBackground(QPainter* painter, QStyleOptionViewItem option) const
{
    option.text.clear();
    option.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    option.icon = QIcon();
    StyleOf(option)->drawControl(QStyle::CE_ItemViewItem, &option, painter, option.widget);
}

void GridDelegate::paintTick(QPainter* painter, const QStyleOptionViewItem& option,
                             Qt::CheckState state) const
{
    QStyleOptionViewItem tick = option;
    // The indicator size comes from the style, so the tick matches the check boxes elsewhere in
    // the application.
    const int size = StyleOf(option)->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget);
    tick.rect = Centred(option.rect, QSize(size, size));
    // The check bits that initStyleOption may have set are cleared first; anything other than
    // Checked, partially checked included, is drawn off.
    tick.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
    tick.state |= state == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    // A cell that is not user-checkable draws its tick greyed, matching toggleTick's refusal to
    // change it.
    if (!(option.index.flags() & Qt::ItemIsUserCheckable))
        tick.state &= ~QStyle::State_Enabled;
    StyleOf(option)->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &tick, painter, option.widget);
}

void GridDelegate::paintButton(QPainter* painter, const QStyleOptionViewItem& option, const QString& caption,
                               bool pressed) const
{
    QStyleOptionButton button;
    // A one-pixel inset leaves a gap between the button and the cell's edges.
    button.rect = option.rect.adjusted(1, 1, -1, -1);
    button.text = caption;
    button.state = QStyle::State_Enabled | (pressed ? QStyle::State_Sunken : QStyle::State_Raised);
    button.palette = option.palette;
    button.fontMetrics = option.fontMetrics;
    StyleOf(option)->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

void GridDelegate::paintGroupSign(QPainter* painter, const QStyleOptionViewItem& option, bool collapsed) const
{
    // A fixed 9x9 box; the horizontal stroke spans mid-2 to mid+2, and a collapsed group adds the
    // vertical stroke to make a plus.
    const QRect box = Centred(option.rect, QSize(9, 9));
    painter->save();
    painter->setPen(option.palette.color(QPalette::WindowText));
    painter->setBrush(Qt::white);
    painter->drawRect(box);
    const QPoint mid = box.center();
    painter->drawLine(mid.x() - 2, mid.y(), mid.x() + 2, mid.y());
    if (collapsed)
        painter->drawLine(mid.x(), mid.y() - 2, mid.x(), mid.y() + 2);
    painter->restore();
}

void GridDelegate::paintActiveFrame(QPainter* painter, const QStyleOptionViewItem& option) const
{
    painter->save();
    // Two-pixel pen in m_activeCell (blue unless setActiveCellColor changed it), inset one pixel
    // so the frame stays inside the cell.
    painter->setPen(QPen(m_activeCell, 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
    painter->restore();
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    // Buttons are tested before ticks, the same order paint uses, so a cell flagged as both
    // behaves as a button.
    if (index.data(GridRole::HasButton).toBool())
        return handleButton(event, option, index);
    // Only tick cells with a check state get the custom handling; every other cell keeps Qt's
    // default event handling.
    if (EditorType(index) != core::ColumnEditor::Check || !index.data(Qt::CheckStateRole).isValid())
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // The tick toggles on a left release, and only when the release lands inside the cell.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            option.rect.contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
            return toggleTick(model, index);
        return false;
    case QEvent::MouseButtonDblClick:
        // Consuming the double-click keeps the view from opening an editor.
        return true; // no text editor on a tick
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space)
            return toggleTick(model, index);
        return false;
    default:
        return false;
    }
}

bool GridDelegate::toggleTick(QAbstractItemModel* model, const QModelIndex& index)
{
    // A read-only tick still reports the event as handled, so the view does nothing more with it,
    // but the value stays unchanged.
    if (!(index.flags() & Qt::ItemIsUserCheckable))
        return true;
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // Any state but Checked becomes Checked; the result is whatever setData returns.
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

bool GridDelegate::handleButton(QEvent* event, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Only a left press arms the button, but every press and double-click is consumed so the
        // view starts no editor.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_pressed = index;
        return true;
    case QEvent::MouseButtonRelease: {
        // A click needs the press and the release on the same cell, with the release inside it;
        // m_pressed is cleared either way, so the next paint shows the button raised.
        const bool click = m_pressed == index &&
                           option.rect.contains(static_cast<QMouseEvent*>(event)->position().toPoint());
        m_pressed = QPersistentModelIndex();
        if (click)
            Q_EMIT buttonClicked(index);
        return true;
    }
    case QEvent::KeyPress:
        // Space clicks at once, without any pressed state.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
            Q_EMIT buttonClicked(index);
            return true;
        }
        return false;
    default:
        return false;
    }
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    switch (EditorType(index)) {
    case core::ColumnEditor::Check:
    case core::ColumnEditor::Button:
        return nullptr;
    case core::ColumnEditor::Combo: {
        auto* combo = new QComboBox(parent);
        // Items come from setComboItems for this column; a column without them gets an empty list.
        combo->addItems(m_comboItems.value(index.column()));
        combo->setMaxVisibleItems(m_comboRows);
        return combo;
    }
    case core::ColumnEditor::Memo:
        return new QPlainTextEdit(parent);
    default:
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // Example: with list {A,B} and stored value C, C is appended and selected; an empty value
        // not in the list leaves the index at -1.
        const int found = combo->findText(text);
        if (found < 0 && !text.isEmpty())
            combo->addItem(text); // a stored value outside the list stays choosable
        combo->setCurrentIndex(combo->findText(text));
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
        memo->setPlainText(text);
    } else {
        QStyledItemDelegate::setEditorData(editor, index);
    }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // The shown text is saved, so a value that setEditorData appended is stored unchanged.
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        model->setData(index, combo->currentText(), Qt::EditRole);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor))
        model->setData(index, memo->toPlainText(), Qt::EditRole);
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    if (qobject_cast<QPlainTextEdit*>(editor)) {
        QRect rect = option.rect;
        // The height only grows: a row taller than kMemoMinHeight keeps its own height, and a
        // shorter one gets an editor reaching below the cell.
        rect.setHeight(std::max(rect.height(), kMemoMinHeight));
        editor->setGeometry(rect);
        return;
    }
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}

} // namespace bidreview::ui
