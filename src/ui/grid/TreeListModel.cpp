/*
 * Implements a Qt item model over a tree of nodes, each holding one text and one tick per column
 * plus a key. Nodes own their children through unique_ptr under a hidden root; each index's
 * internal pointer is the node itself, and each node stores its parent and row, so parent() needs
 * no search. The column definitions decide what data() and flags() report per column: tick boxes,
 * editability, buttons, read-only colour. Edits through setData go to setText or setChecked, which
 * emit dataChanged, and then the model emits cellEdited or cellChecked for the screen.
 */
#include "grid/TreeListModel.h"

#include "grid/ColumnAlignment.h"
#include "grid/GridRoles.h"

namespace bidreview::ui {

struct TreeListModel::Node
{
    // Null only for the root.
    Node* parent = nullptr;
    // Position under the parent, set when the node is appended; nodes are only appended or cleared
    // all at once, so it stays equal to the node's place in parent->children.
    int row = 0;
    // values and checks are kept at the column count by setColumns and addNode; data() indexes
    // them without checking.
    std::vector<QString> values;
    std::vector<bool> checks;
    QVariant key;
    std::vector<std::unique_ptr<Node>> children;
};

TreeListModel::TreeListModel(QObject* parent)
    : QAbstractItemModel(parent), m_columns(1), m_root(std::make_unique<Node>())
{
}

TreeListModel::~TreeListModel() = default;

TreeListModel::Node* TreeListModel::nodeOf(const QModelIndex& index) const
{
    // An invalid index stands for the root, so calls without a parent address the top-level nodes.
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : m_root.get();
}

QModelIndex TreeListModel::indexOf(Node* node, int column) const
{
    // The root maps to an invalid index, as Qt expects for the parent of top-level rows.
    return node == m_root.get() ? QModelIndex() : createIndex(node->row, column, node);
}

QModelIndex TreeListModel::index(int row, int column, const QModelIndex& parent) const
{
    const Node* owner = nodeOf(parent);
    // A row or column out of range yields an invalid index instead of reading past the vectors.
    if (row < 0 || size_t(row) >= owner->children.size() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column, owner->children[size_t(row)].get());
}

QModelIndex TreeListModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    return indexOf(nodeOf(child)->parent, 0);
}

int TreeListModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 carries children, as tree views expect; other columns report none.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(nodeOf(parent)->children.size());
}

int TreeListModel::columnCount(const QModelIndex&) const
{
    return int(m_columns.size());
}

QVariant TreeListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Node* node = nodeOf(index);
    const core::GridColumn& prop = m_columns[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return node->values[size_t(index.column())];
    case Qt::CheckStateRole:
        // Only Check columns return a state, so other columns draw no tick box.
        if (prop.EditorType != core::ColumnEditor::Check)
            return {};
        return node->checks[size_t(index.column())] ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(ColumnAlignmentOf(prop.Alignment));
    case Qt::ForegroundRole:
        // Read-only columns take the colour set by setColors; editable ones use the view's
        // default.
        return prop.CanEdit ? QVariant() : QVariant(m_colors.readOnlyText);
    case GridRole::EditorType:
        return prop.EditorType;
    case GridRole::HasButton:
        return prop.EditorType == core::ColumnEditor::Button;
    default:
        return {};
    }
}

bool TreeListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    if (role == Qt::EditRole) {
        setText(index, index.column(), value.toString());
        Q_EMIT cellEdited(index);
        return true;
    }
    if (role == Qt::CheckStateRole) {
        // Only Qt::Checked counts as ticked; a partial state is stored as unticked.
        const bool checked = value.toInt() == Qt::Checked;
        setChecked(index, index.column(), checked);
        Q_EMIT cellChecked(index, checked);
        return true;
    }
    return false;
}

Qt::ItemFlags TreeListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const core::GridColumn& prop = m_columns[size_t(index.column())];
    // Read-only and Button columns get only enabled and selectable, never editable or checkable.
    if (!prop.CanEdit || prop.EditorType == core::ColumnEditor::Button)
        return result;
    return result |
           (prop.EditorType == core::ColumnEditor::Check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

QVariant TreeListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[size_t(section)].Caption;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

void TreeListModel::setColumns(std::vector<core::GridColumn> columns)
{
    // An empty list is replaced by one default column, so the model always has at least one
    // column.
    if (columns.empty())
        columns.emplace_back();
    beginResetModel();
    m_columns = std::move(columns);
    // Iterative depth-first walk over every node including the root; new columns start empty and
    // unticked, and removed columns drop their values.
    std::vector<Node*> pending{m_root.get()};
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        node->values.resize(m_columns.size());
        node->checks.resize(m_columns.size());
        for (auto& child : node->children)
            pending.push_back(child.get());
    }
    endResetModel();
}

void TreeListModel::setColors(const GridColors& colors)
{
    m_colors = colors;
    // Guarded because with no rows index(-1, …) would be invalid; the announced range spans the
    // top-level rows from first to last cell.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void TreeListModel::clear()
{
    beginResetModel();
    m_root->children.clear();
    endResetModel();
}

QModelIndex TreeListModel::addNode(const QModelIndex& parent, const QStringList& values, const QVariant& key)
{
    // Any cell of the parent row is accepted; siblingAtColumn(0) gives the column-0 index that
    // owns children.
    Node* owner = nodeOf(parent.isValid() ? parent.siblingAtColumn(0) : parent);
    // The new node always goes last, so its row is the current child count.
    const int row = int(owner->children.size());
    beginInsertRows(parent.isValid() ? parent.siblingAtColumn(0) : QModelIndex(), row, row);
    auto node = std::make_unique<Node>();
    node->parent = owner;
    node->row = row;
    node->key = key;
    node->values.resize(m_columns.size());
    node->checks.resize(m_columns.size());
    // Values beyond the column count are dropped; missing ones stay empty.
    for (int c = 0; c < values.size() && size_t(c) < m_columns.size(); ++c)
        node->values[size_t(c)] = values.at(c);
    Node* added = node.get();
    owner->children.push_back(std::move(node));
    endInsertRows();
    return indexOf(added, 0);
}

QString TreeListModel::text(const QModelIndex& node, int column) const
{
    // at() throws std::out_of_range for a bad column instead of reading past the vector.
    return nodeOf(node)->values.at(size_t(column));
}

void TreeListModel::setText(const QModelIndex& node, int column, const QString& text)
{
    nodeOf(node)->values.at(size_t(column)) = text;
    // node may be any cell of the row; the change is announced for the one cell that was set.
    const QModelIndex cell = node.siblingAtColumn(column);
    Q_EMIT dataChanged(cell, cell);
}

bool TreeListModel::isChecked(const QModelIndex& node, int column) const
{
    return nodeOf(node)->checks.at(size_t(column));
}

void TreeListModel::setChecked(const QModelIndex& node, int column, bool checked)
{
    nodeOf(node)->checks.at(size_t(column)) = checked;
    const QModelIndex cell = node.siblingAtColumn(column);
    Q_EMIT dataChanged(cell, cell);
}

QVariant TreeListModel::key(const QModelIndex& node) const
{
    // An invalid index yields an empty QVariant rather than the root's key.
    return node.isValid() ? nodeOf(node)->key : QVariant();
}

} // namespace bidreview::ui
