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
    QString path; // the file read, for messages; empty for a sheet built in memory

    int rowCount() const { return int(rows.size()); }
    // "" outside the rows and columns held.
    QString text(int row, int column) const;
};

// Excel's own sheet size: a row or column beyond it is no sheet Excel wrote, and the file is refused,
// never cut short.
inline constexpr int kMaxSheetRows = 1048576;
inline constexpr int kMaxSheetColumns = 16384;
// The cells kept, counting the blanks before each row's last value. Memory follows the cells a file
// holds, never the range it declares; a sheet needing more is refused.
inline constexpr qint64 kMaxSheetCells = qint64(4) << 20;
// The largest workbook file read; a bidder list is a few kilobytes.
inline constexpr qint64 kMaxSheetFileBytes = qint64(64) << 20;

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
// name ends in, read in this process. Raises core::EngineError naming the file when it is no regular
// file, neither kind or cannot be read. Only the reading process (SheetReadCommand.h) and the fuzz
// target call it: the readers' libraries are not trusted with hostile files in the program itself.
SheetCells ReadSheetFileHere(const QString& path);

// ReadSheetFileHere in a separate process of this program, within the limits of SheetReadProcess:
// a file that crashes a reader or exhausts a limit is refused ("文件无法读取：…"), never fatal.
SheetCells ReadSheetFile(const QString& path);

} // namespace bidreview::core
