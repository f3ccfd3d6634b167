#pragma once

#include "grid/GridRow.h"

#include <vector>

namespace bidreview::ui {

class GridView;
class RowSource;

// Turns result rows into grid rows for one grid's layout. The field of each shown column is looked
// up once, so filling costs one pass over the values.
class RowBuilder final
{
  public:
    enum class Numbers {
        FromZeroDecimals, // Decimal >= 0 formats (plain grids)
        FromOneDecimal    // Decimal > 0 formats (grouped grids)
    };

    RowBuilder(const GridView& grid, const RowSource& source, Numbers numbers);
    // Appends the source's current row and returns its index.
    int append(GridRows& rows, const RowSource& source) const;

  private:
    struct Cell
    {
        int column;
        int source;
        int editor;
        int decimals;
        bool remarks; // the stored "名称不一致,数量不一致," form, shown joined
    };
    std::vector<Cell> m_cells;
};

// Appends an empty row and the total row when a column is summed and the last row is a data row.
// Header rows count nothing.
void AppendTotalRow(const GridView& grid, GridRows& rows);
// The rows a fill that does not clear appends to: those before the trailing empty and total rows.
GridRows RowsBeforeTotals(const GridView& grid);

} // namespace bidreview::ui
