/*
 * Writes a price comparison to an xlsx workbook with two sheets. The first has one row per
 * compared item: the control price, each bidder's price and the row's statistics. The second lists
 * the bidder rows that matched no control row. The formats are made once and shared by both
 * sheets. Each sheet is filled row by row through XlsxSheetRows and then set up for printing with
 * its header repeated and frozen. Closing the workbook at the end finishes the file.
 */
#include "analysis/PriceComparison.h"

#include "core/XlsxPrintSetup.h"
#include "core/XlsxSheetRows.h"
#include "core/XlsxWorkbook.h"

#include <QHash>
#include <xlsxwriter.h>

namespace bidreview::analysis {

namespace {

constexpr int kItemColumns = 4; // code, name, unit, control price: frozen while the bidders scroll

struct Formats
{
    lxw_format* header;
    lxw_format* price;
    lxw_format* lowest;
    lxw_format* highest;
    lxw_format* percent;
};

// The optional background colour is what marks a row's lowest or highest price.
lxw_format* PriceFormat(core::XlsxWorkbook& book, std::optional<unsigned> fill = std::nullopt)
{
    lxw_format* format = book.addFormat();
    format_set_num_format(format, "0.00");
    if (fill)
        format_set_bg_color(format, *fill);
    return format;
}

Formats MakeFormats(core::XlsxWorkbook& book)
{
    Formats formats{};
    formats.header = book.addFormat();
    format_set_bold(formats.header);
    format_set_align(formats.header, LXW_ALIGN_CENTER);
    format_set_text_wrap(formats.header);
    formats.price = PriceFormat(book);
    formats.lowest = PriceFormat(book, kLowestPriceColor);
    formats.highest = PriceFormat(book, kHighestPriceColor);
    formats.percent = book.addFormat();
    format_set_num_format(formats.percent, "0.00%");
    return formats;
}

// Printed on A4 like the reports, the header on every page, the header (and the item columns) frozen.
void SetUpPrinting(core::XlsxWorkbook& book, const core::XlsxSheetRows& rows, lxw_row_t headerRows,
                   int frozenColumns, double totalWidth)
{
    core::XlsxPrintSetup print;
    // Landscape is chosen from the sheet's total column width.
    print.landscape = core::XlsxNeedsLandscape(totalWidth);
    print.titleFirstRow = 0;
    // The header rows repeat on every printed page; one header row gives title rows 0 to 0.
    print.titleLastRow = int(headerRows) - 1;
    print.frozenRows = int(headerRows);
    print.frozenColumns = frozenColumns;
    core::ApplyPrintSetup(book, rows.sheet(), print);
}

void WriteHeader(core::XlsxSheetRows& rows, const QStringList& captions, lxw_format* format)
{
    for (qsizetype c = 0; c < captions.size(); ++c)
        rows.text(lxw_col_t(c), captions.at(c), format);
    rows.next();
}

// The lowest and highest price of a row are marked only where they differ: a row everyone priced
// alike has neither.
lxw_format* CellFormat(std::optional<double> price, const RowStatistics& stats, const Formats& formats)
{
    // Nothing is marked for a missing price, fewer than two prices, or all-equal prices. For
    // example, prices 10, 10 and 12 mark both 10s lowest and 12 highest.
    if (!price || stats.count < 2 || stats.min == stats.max)
        return formats.price;
    if (*price == stats.min)
        return formats.lowest;
    return *price == stats.max ? formats.highest : formats.price;
}

void WriteComparisonRow(core::XlsxSheetRows& rows, const ComparisonRow& row, const Formats& formats)
{
    rows.text(0, row.code);
    rows.text(1, row.name);
    rows.text(2, row.unit);
    rows.number(3, row.control, formats.price);
    // Bidder prices start after the item columns, one column per bidder in the comparison's order.
    auto column = lxw_col_t(kItemColumns);
    for (const std::optional<double>& price : row.prices)
        rows.number(column++, price, CellFormat(price, row.stats, formats));
    // Statistics are written only when the row has a price; otherwise those five cells stay empty.
    if (row.stats.count > 0) {
        for (double value : {row.stats.min, row.stats.max, row.stats.mean, row.stats.median})
            rows.number(column++, value, formats.price);
        // The coefficient of variation is a fraction, shown as a percentage.
        rows.number(column, row.stats.cv, formats.percent);
    }
    rows.next();
}

void WriteComparisonSheet(core::XlsxWorkbook& book, core::XlsxSheetRows rows,
                          const PriceComparison& comparison, const Formats& formats)
{
    QStringList captions{QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("单位"),
                         QStringLiteral("控制价")};
    for (const ComparisonBidder& bidder : comparison.bidders)
        captions << bidder.name;
    captions << QStringLiteral("最低价") << QStringLiteral("最高价") << QStringLiteral("平均价")
             << QStringLiteral("中位数") << QStringLiteral("离散系数");
    WriteHeader(rows, captions, formats.header);
    // The first row after the header, which is also the number of header rows to freeze.
    const lxw_row_t headerRows = rows.row();
    rows.width(0, 0, 14);
    rows.width(1, 1, 30);
    rows.width(2, 2, 6);
    rows.width(3, lxw_col_t(captions.size() - 1), 12);
    for (const ComparisonRow& row : comparison.rows)
        WriteComparisonRow(rows, row, formats);
    // The width counts the three fixed columns plus 12 for each further caption. With 3 bidders
    // there are 12 captions, so 50 + 12 × 9 = 158.
    SetUpPrinting(book, rows, headerRows, kItemColumns, 14 + 30 + 6 + 12.0 * double(captions.size() - 3));
}

void WriteUnlinkedSheet(core::XlsxWorkbook& book, core::XlsxSheetRows rows, const PriceComparison& comparison,
                        const Formats& formats)
{
    WriteHeader(rows,
                {QStringLiteral("投标人"), QStringLiteral("编码"), QStringLiteral("名称"),
                 QStringLiteral("单位"), QStringLiteral("单价")},
                formats.header);
    rows.width(0, 0, 20);
    rows.width(1, 1, 14);
    rows.width(2, 2, 30);
    // Names by TBRID; an unlinked row of a bidder not in the comparison shows an empty name.
    QHash<qint64, QString> names;
    for (const ComparisonBidder& bidder : comparison.bidders)
        names.insert(bidder.tbrid, bidder.name);
    for (const UnlinkedRow& row : comparison.unlinked) {
        rows.text(0, names.value(row.bidder));
        rows.text(1, row.code);
        rows.text(2, row.name);
        rows.text(3, row.unit);
        rows.number(4, row.price, formats.price);
        rows.next();
    }
    // The two unwidened columns are counted at 8.43, the default spreadsheet column width.
    SetUpPrinting(book, rows, 1, 0, 20 + 14 + 30 + 2 * 8.43);
}

} // namespace

void WriteComparisonXlsx(const PriceComparison& comparison, const QString& path)
{
    core::XlsxWorkbook book(path);
    const Formats formats = MakeFormats(book);
    WriteComparisonSheet(book, core::XlsxSheetRows(book, book.addSheet(QStringLiteral("报价对比"))),
                         comparison, formats);
    WriteUnlinkedSheet(book, core::XlsxSheetRows(book, book.addSheet(QStringLiteral("未对应清单"))),
                       comparison, formats);
    book.close();
}

} // namespace bidreview::analysis
