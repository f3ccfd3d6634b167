#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <vector>

namespace bidreview::core {

// One column of an exported sheet.
struct SheetColumn
{
    QString caption;
    double width = 10; // in characters of the sheet's default font, as spreadsheet programs count
    int decimals = -1; // number format of its numbers: that many places; negative: general
};

// A table as a spreadsheet shows it: a header row of captions, then one row per entry. A cell that
// holds a number (any numeric QVariant) is written as a number, anything else as text; an empty or
// null cell stays empty.
struct SheetTable
{
    QString sheetName; // at most 31 characters, without []:*?/\ (replaced by "_")
    std::vector<SheetColumn> columns;
    QList<QVariantList> rows;
};

// Column widths measured in pixels on screen, in sheet characters.
double SheetWidthOfPixels(int pixels);

// Writes the table as an Excel workbook (.xlsx) with one sheet, the header row frozen and printed on
// every page of A4 (landscape when the columns are too wide for portrait), the columns fitted to the
// page width. Replaces an existing file. Throws core::FileError naming the file when it cannot be written.
void WriteSpreadsheet(const QString& path, const SheetTable& table);

} // namespace bidreview::core
