#pragma once

#include <QColor>
#include <QHash>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>

namespace bidreview::ui {

// Paints and edits the cells of grids and tree lists by their column's kind: text, tick, button,
// drop-down or memo. Ticks and buttons are painted, not widgets; a tick toggles through the model's
// Qt::CheckStateRole, a button reports buttonClicked.
class GridDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
  public:
    explicit GridDelegate(QObject* parent = nullptr);

    void setActiveCellColor(const QColor& color) { m_activeCell = color; }
    void setComboItems(int column, const QStringList& items) { m_comboItems.insert(column, items); }
    QStringList comboItems(int column) const { return m_comboItems.value(column); }
    void setComboVisibleRows(int rows) { m_comboRows = rows; }
    // 0 no group, 1 expanded, 2 collapsed: the group sign drawn in a header row's first cell.
    void setGroupStateProvider(std::function<int(const QModelIndex&)> provider)
    {
        m_groupState = std::move(provider);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

  Q_SIGNALS:
    void buttonClicked(const QModelIndex& index);

  protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

  private:
    void paintBackground(QPainter* painter, QStyleOptionViewItem option) const;
    void paintTick(QPainter* painter, const QStyleOptionViewItem& option, Qt::CheckState state) const;
    void paintButton(QPainter* painter, const QStyleOptionViewItem& option, const QString& caption,
                     bool pressed) const;
    void paintGroupSign(QPainter* painter, const QStyleOptionViewItem& option, bool collapsed) const;
    void paintActiveFrame(QPainter* painter, const QStyleOptionViewItem& option) const;
    bool toggleTick(QAbstractItemModel* model, const QModelIndex& index);
    bool handleButton(QEvent* event, const QStyleOptionViewItem& option, const QModelIndex& index);

    QColor m_activeCell{Qt::blue};
    QHash<int, QStringList> m_comboItems;
    int m_comboRows = 30;
    std::function<int(const QModelIndex&)> m_groupState;
    QPersistentModelIndex m_pressed;
};

} // namespace bidreview::ui
