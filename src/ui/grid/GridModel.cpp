/*
 * Presents a GridRows block and a column list as a flat Qt table model. data() answers each role
 * from the row store, the cell's flag byte and an optional per-screen styler, and flags() follows
 * isCellEditable. Edits made through the view go through setData, which emits cellEdited or
 * cellChecked, while the public setters only emit dataChanged through changeCell. The row width is
 * kept equal to the column count: the constructor starts both at one, and setColumns and setRows
 * resize the rows to match. Colour, styler and marker-colour setters repaint every cell through
 * refreshAll.
 */
#include "grid/GridModel.h"

#include "grid/CellText.h"
#include "grid/ColumnAlignment.h"
#include "grid/GridRoles.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <stdexcept>
#include <utility>

namespace bidreview::ui {

namespace {

using core::ColumnEditor::Button;
using core::ColumnEditor::Check;

const QColor kDataKindBackground(0xE0, 0xC4, 0xEC); // $ECC4E0

} // namespace

// One default column and rows one cell wide, so the column count and the row width agree from the
// start.
GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent), m_columns(1), m_rows(1) {}

int GridModel::rowCount(const QModelIndex& parent) const
{
    // A flat table, so any valid parent has no children.
    return parent.isValid() ? 0 : m_rows.count();
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int r = index.row();
    const int c = index.column();
    const RowInfo& info = m_rows.info(r);
    const quint8 flag = m_rows.flag(r, c);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
        // Display, edit and tooltip all show the same text, formatted with the column's Decimal
        // setting.
        return m_rows.display(r, c, m_columns[size_t(c)].Decimal);
    case Qt::CheckStateRole:
        if (!(flag & CellFlag::HasCheck))
            return {};
        return (flag & CellFlag::Checked) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return alignment(c);
    case Qt::BackgroundRole:
        return background(r, c);
    case Qt::ForegroundRole:
        return foreground(r, c);
    case Qt::FontRole:
        // Total rows are always bold; other cells are bold only when the styler asks for it.
        if (info.isTotal || screenStyle(r, c).bold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case GridRole::EditorType:
        return m_columns[size_t(c)].EditorType;
    case GridRole::HasButton:
        return bool(flag & CellFlag::HasButton);
    case GridRole::SignKind:
        return int(info.signKind);
    case GridRole::RowKey:
        return rowKey(r);
    case GridRole::IsTotal:
        return info.isTotal;
    // The styler's foreground colour doubles as the finding mark; an invalid colour becomes an
    // empty QVariant, so a delegate can tell that the cell has no finding.
    case GridRole::Finding: {
        const QColor colour = screenStyle(r, c).foreground;
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    default:
        return {};
    }
}

QVariant GridModel::alignment(int column) const
{
    // Column 0 is always centred, whatever its Alignment says.
    if (column == 0)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return QVariant::fromValue(ColumnAlignmentOf(m_columns[size_t(column)].Alignment));
}

// The styler runs again for every role that needs it (background, foreground, font, finding), so a
// single paint calls it several times for the same cell.
CellStyle GridModel::screenStyle(int row, int column) const
{
    CellStyle style;
    if (m_styler)
        m_styler(row, column, style);
    return style;
}

// Order of precedence: the styler's colour, then the button colour for column 0, then marker-kind
// colours (white for header markers, kDataKindBackground for the other marker kinds), then
// alternating bands. For example, row 0 gets primaryBand and row 1 gets secondaryBand.
QVariant GridModel::background(int row, int column) const
{
    const CellStyle style = screenStyle(row, column);
    if (style.background.isValid())
        return style.background;
    if (column == 0)
        return QGuiApplication::palette().color(QPalette::Button);
    const RowInfo& info = m_rows.info(row);
    if (m_markerKindColors && info.hasSign())
        return info.isHeader() ? QColor(Qt::white) : kDataKindBackground;
    return row % 2 == 0 ? m_colors.primaryBand : m_colors.secondaryBand;
}

QVariant GridModel::foreground(int row, int column) const
{
    const CellStyle style = screenStyle(row, column);
    if (style.foreground.isValid())
        return style.foreground;
    const RowInfo& info = m_rows.info(row);
    // Only group headers turn red, and only while marker-kind colours are on; subgroup headers
    // keep the default colour.
    if (m_markerKindColors && info.signKind == RowSignKind::GroupHeader)
        return QColor(Qt::red);
    // Columns that cannot be edited use readOnlyText; editable columns return empty so the view's
    // default text colour applies.
    if (!m_columns[size_t(column)].CanEdit)
        return m_colors.readOnlyText;
    return {};
}

bool GridModel::isCellEditable(int row, int column) const
{
    const core::GridColumn& prop = m_columns.at(size_t(column));
    // Only data rows can be edited, meaning rows with an XML node or a non-header marker; total
    // and spare rows never can. A Button column counts as editable even when CanEdit is false, so
    // its cells stay reachable.
    return m_rows.info(row).isData() && (prop.CanEdit || prop.EditorType == Button);
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!isCellEditable(index.row(), index.column()))
        return result;
    // Check cells become user-checkable only where the cell actually has a box, and Button cells
    // get no ItemIsEditable, so no text editor opens in either.
    switch (m_columns[size_t(index.column())].EditorType) {
    case Check:
        if (m_rows.flag(index.row(), index.column()) & CellFlag::HasCheck)
            result |= Qt::ItemIsUserCheckable;
        return result;
    case Button:
        return result;
    default:
        return result | Qt::ItemIsEditable;
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    const int r = index.row();
    const int c = index.column();
    if (role == Qt::EditRole) {
        // Committing unchanged text returns success without emitting anything, so closing an
        // editor with no change is not reported as an edit.
        if (text(r, c) == value.toString())
            return true;
        // setText emits dataChanged through changeCell before cellEdited is sent.
        setText(r, c, value.toString());
        Q_EMIT cellEdited(r, c);
        return true;
    }
    if (role == Qt::CheckStateRole) {
        const bool checked = value.toInt() == Qt::Checked;
        setChecked(r, c, checked);
        Q_EMIT cellChecked(r, c, checked);
        return true;
    }
    return false;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The vertical header and out-of-range sections fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[size_t(section)].Caption;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

void GridModel::setColumns(std::vector<core::GridColumn> columns)
{
    if (columns.empty())
        columns.emplace_back(); // a grid always has a column to show
    beginResetModel();
    m_columns = std::move(columns);
    // Inside the reset, setWidth cuts or pads every row to the new column count and keeps the
    // cells of the columns that remain.
    m_rows.setWidth(int(m_columns.size()));
    endResetModel();
}

void GridModel::setColumnCanEdit(int column, bool canEdit)
{
    m_columns.at(size_t(column)).CanEdit = canEdit;
    refreshAll();
}

void GridModel::setRows(GridRows rows)
{
    // The incoming rows are resized to the current column count before the reset starts; after the
    // swap, the old rows sit in the parameter and are destroyed on return.
    rows.setWidth(columnCount());
    beginResetModel();
    std::swap(m_rows, rows);
    endResetModel();
}

GridRows GridModel::takeRows()
{
    beginResetModel();
    // The model gets fresh empty rows of the same width, and the old block is handed back cleared.
    // Once clear has run there are no rows to copy, and when the width already matches, setWidth
    // returns at once and leaves the storage in place.
    GridRows rows = std::exchange(m_rows, GridRows(columnCount()));
    endResetModel();
    rows.clear();
    rows.setWidth(columnCount());
    return rows;
}

bool GridModel::removeRows(int first, int count, const QModelIndex& parent)
{
    // Child parents, empty spans and spans that run past the end are refused, and nothing changes.
    if (parent.isValid() || count <= 0 || first < 0 || first + count > rowCount())
        return false;
    beginRemoveRows({}, first, first + count - 1);
    m_rows.erase(first, count);
    endRemoveRows();
    return true;
}

void GridModel::checkCell(int row, int column) const
{
    // The public cell accessors throw here instead of indexing out of bounds; data() and flags()
    // do not go through this check.
    if (row < 0 || row >= m_rows.count() || column < 0 || column >= columnCount())
        throw std::out_of_range("grid cell out of range");
}

QString GridModel::text(int row, int column) const
{
    checkCell(row, column);
    return m_rows.display(row, column, m_columns.at(size_t(column)).Decimal);
}

void GridModel::changeCell(int row, int column)
{
    const QModelIndex cell = index(row, column);
    Q_EMIT dataChanged(cell, cell);
}

void GridModel::setText(int row, int column, const QString& text)
{
    checkCell(row, column);
    m_rows.setText(row, column, text);
    changeCell(row, column);
}

bool GridModel::isChecked(int row, int column) const
{
    checkCell(row, column);
    return m_rows.flag(row, column) & CellFlag::Checked;
}

void GridModel::setChecked(int row, int column, bool checked)
{
    checkCell(row, column);
    quint8& flag = m_rows.flag(row, column);
    // HasCheck is always set, so ticking a cell that had no box gives it one; of the old bits,
    // only HasButton is carried over.
    flag = quint8(CellFlag::HasCheck | (checked ? CellFlag::Checked : 0) | (flag & CellFlag::HasButton));
    changeCell(row, column);
}

bool GridModel::hasButton(int row, int column) const
{
    checkCell(row, column);
    return m_rows.flag(row, column) & CellFlag::HasButton;
}

void GridModel::setButton(int row, int column, bool shown)
{
    checkCell(row, column);
    quint8& flag = m_rows.flag(row, column);
    // Only the button bit changes; the check and kind bits stay as they were.
    flag = quint8(shown ? flag | CellFlag::HasButton : flag & ~CellFlag::HasButton);
    changeCell(row, column);
}

const RowMarker* GridModel::rowSign(int row) const
{
    // A row out of range gives null instead of throwing, so rowKey returns an empty string for it.
    if (row < 0 || row >= m_rows.count())
        return nullptr;
    return m_rows.sign(row);
}

QString GridModel::rowKey(int row) const
{
    const RowMarker* sign = rowSign(row);
    return sign ? sign->key : QString();
}

void GridModel::setRowSign(int row, std::optional<RowMarker> sign)
{
    if (sign)
        m_rows.setSign(row, *sign);
    else
        m_rows.clearSign(row);
    // A marker changes the row's background and foreground in every column, so the whole row is
    // reported as changed.
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void GridModel::clearRowSigns()
{
    for (int r = 0; r < m_rows.count(); ++r)
        m_rows.clearSign(r);
    refreshAll();
}

// No range check here; the row must exist.
pugi::xml_node GridModel::rowNode(int row) const
{
    return m_rows.info(row).node;
}

int GridModel::dataRowCount() const
{
    int rows = 0;
    for (int r = 0; r < m_rows.count(); ++r) {
        // Counts rows with a node or a non-header marker, so total, header and spare rows are left
        // out.
        rows += m_rows.info(r).isData() ? 1 : 0;
    }
    return rows;
}

bool GridModel::isTotalRow(int row) const
{
    return m_rows.info(row).isTotal;
}

void GridModel::setColors(const GridColors& colors)
{
    m_colors = colors;
    refreshAll();
}

void GridModel::setMarkerKindColors(bool on)
{
    m_markerKindColors = on;
    refreshAll();
}

void GridModel::setCellStyler(CellStyler styler)
{
    m_styler = std::move(styler);
    refreshAll();
}

void GridModel::refreshAll()
{
    // An empty grid has no cell (0, 0) to report, so nothing is emitted; otherwise a single signal
    // covers the whole table.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

} // namespace bidreview::ui
