#pragma once

#include "core/SheetReader.h"

namespace bidreview::core {

// Collects a reader's cells into SheetCells within Excel's sheet size and kMaxSheetCells: an empty
// cell only widens the sheet, a value is stored with the blanks before it in its row. Raises
// core::EngineError naming the file when a cell lies outside the sheet size or the cells would exceed
// the budget.
class SheetBuilder final
{
  public:
    explicit SheetBuilder(const QString& path);

    // The sheet is at least `rows` by `columns` (a declared or seen range; no cell is stored).
    void cover(qint64 rows, qint64 columns);
    void set(qint64 row, qint64 column, const QString& text);
    SheetCells take();

  private:
    [[noreturn]] void tooLarge(const QString& what) const;

    SheetCells m_sheet;
    qint64 m_cells = 0;
};

} // namespace bidreview::core
