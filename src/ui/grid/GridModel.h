#pragma once

#include "core/GridColumn.h"
#include "grid/GridColors.h"
#include "grid/GridRow.h"

#include <QAbstractTableModel>
#include <functional>
#include <vector>

namespace bidreview::ui {

// Colours a screen wants for one cell beyond the shared rules (e.g. a finding in 错误颜色).
struct CellStyle
{
    QColor background;
    QColor foreground;
    bool bold = false;
};
using CellStyler = std::function<void(int row, int column, CellStyle& style)>;

// The rows and column layout of one grid. Rows are numbered from 0; the header is not a row.
class GridModel final : public QAbstractTableModel
{
    Q_OBJECT
  public:
    explicit GridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Layout. Changing the columns keeps the rows, cut or padded to the new column count.
    const std::vector<core::GridColumn>& columns() const { return m_columns; }
    const core::GridColumn& column(int column) const { return m_columns.at(size_t(column)); }
    void setColumns(std::vector<core::GridColumn> columns);
    void setColumnCanEdit(int column, bool canEdit);
    void setColumnWidth(int column, int width) { m_columns.at(size_t(column)).ColWidth = width; }

    // Rows.
    const GridRows& rows() const { return m_rows; }
    const RowInfo& rowInfo(int row) const { return m_rows.info(row); }
    int dataRowCount() const; // rows with a marker or an element, headers excluded
    // An empty block of rows as wide as the grid, for filling and then setRows.
    GridRows emptyRows() const { return GridRows(columnCount()); }
    void setRows(GridRows rows);
    // Empties the grid and hands over its rows' storage, cleared, for a refill to reuse.
    GridRows takeRows();
    bool removeRows(int first, int count, const QModelIndex& parent = {}) override;

    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text);
    bool isChecked(int row, int column) const;
    void setChecked(int row, int column, bool checked);
    bool hasButton(int row, int column) const;
    void setButton(int row, int column, bool shown);

    const RowMarker* rowSign(int row) const;
    QString rowKey(int row) const; // empty without marker
    void setRowSign(int row, std::optional<RowMarker> sign);
    void clearRowSigns();
    pugi::xml_node rowNode(int row) const;
    bool isTotalRow(int row) const;

    // Drawing.
    void setColors(const GridColors& colors);
    const GridColors& colors() const { return m_colors; }
    void setMarkerKindColors(bool on);
    void setCellStyler(CellStyler styler);
    void refreshAll();
    bool isCellEditable(int row, int column) const;

  Q_SIGNALS:
    // The user changed a cell (typing or a tick); programmatic changes do not report.
    void cellEdited(int row, int column);
    void cellChecked(int row, int column, bool checked);

  private:
    QVariant background(int row, int column) const;
    QVariant foreground(int row, int column) const;
    CellStyle screenStyle(int row, int column) const;
    QVariant alignment(int column) const;
    void changeCell(int row, int column);
    void checkCell(int row, int column) const; // throws std::out_of_range

    std::vector<core::GridColumn> m_columns;
    GridRows m_rows;
    GridColors m_colors;
    CellStyler m_styler;
    bool m_markerKindColors = false;
};

} // namespace bidreview::ui
