#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace bidreview::core {

// The cells of one sheet as texts, row by row; rows may be shorter than the widest.
struct SheetCells
{
    QList<QStringList> rows;
    int columnCount = 0;

    int rowCount() const { return int(rows.size()); }
    // "" outside the rows and columns held.
    QString text(int row, int column) const;
};

// The largest sheet read: more rows or columns than a bidder list ever has would only take memory.
inline constexpr int kMaxSheetRows = 65536;
inline constexpr int kMaxSheetColumns = 256;

// Reads the active sheet of a workbook file, each cell as text: numbers in their shortest form, dates
// as yyyy-MM-dd. Raises core::EngineError with the reader's message when the file cannot be read.
class SheetReader
{
  public:
    virtual ~SheetReader() = default;
    virtual SheetCells read(const QString& path) const = 0;
};

// Excel 97-2003 (.xls), through FreeXL.
class XlsSheetReader final : public SheetReader
{
  public:
    SheetCells read(const QString& path) const override;
};

// Excel 2007 and later (.xlsx): a zip of XML parts.
class XlsxSheetReader final : public SheetReader
{
  public:
    SheetCells read(const QString& path) const override;
};

// The active sheet of an .xls or .xlsx file, the reader chosen by the file's first bytes whatever its
// name ends in. Raises core::EngineError naming the file when it is neither or cannot be read.
SheetCells ReadSheetFile(const QString& path);

} // namespace bidreview::core
