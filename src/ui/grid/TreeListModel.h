#pragma once

#include "core/GridColumn.h"
#include "grid/GridColors.h"

#include <QAbstractItemModel>
#include <QStringList>
#include <memory>
#include <vector>

namespace bidreview::ui {

// Nodes of a tree list laid out like a grid: one text (or tick) per column, plus a value the
// screen keeps with the node (its key, usually).
class TreeListModel final : public QAbstractItemModel
{
    Q_OBJECT
  public:
    explicit TreeListModel(QObject* parent = nullptr);
    ~TreeListModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const std::vector<core::GridColumn>& columns() const { return m_columns; }
    const core::GridColumn& column(int column) const { return m_columns.at(size_t(column)); }
    void setColumns(std::vector<core::GridColumn> columns);
    void setColumnWidth(int column, int width) { m_columns.at(size_t(column)).ColWidth = width; }
    void setColors(const GridColors& colors);

    void clear();
    // Appends a node under parent (invalid: a top node) and returns its first cell.
    QModelIndex addNode(const QModelIndex& parent, const QStringList& values, const QVariant& key = {});
    QString text(const QModelIndex& node, int column) const;
    void setText(const QModelIndex& node, int column, const QString& text);
    bool isChecked(const QModelIndex& node, int column) const;
    void setChecked(const QModelIndex& node, int column, bool checked);
    QVariant key(const QModelIndex& node) const;

  Q_SIGNALS:
    void cellEdited(const QModelIndex& cell);
    void cellChecked(const QModelIndex& cell, bool checked);

  private:
    struct Node;
    Node* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(Node* node, int column) const;

    std::vector<core::GridColumn> m_columns;
    std::unique_ptr<Node> m_root;
    GridColors m_colors;
};

} // namespace bidreview::ui
