#include "analysis/PriceComparison.h"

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

lxw_format* PriceFormat(lxw_workbook* book, std::optional<unsigned> fill = std::nullopt)
{
    lxw_format* format = workbook_add_format(book);
    format_set_num_format(format, "0.00");
    if (fill)
        format_set_bg_color(format, *fill);
    return format;
}

Formats MakeFormats(lxw_workbook* book)
{
    Formats formats{};
    formats.header = workbook_add_format(book);
    format_set_bold(formats.header);
    format_set_align(formats.header, LXW_ALIGN_CENTER);
    format_set_text_wrap(formats.header);
    formats.price = PriceFormat(book);
    formats.lowest = PriceFormat(book, kLowestPriceColor);
    formats.highest = PriceFormat(book, kHighestPriceColor);
    formats.percent = workbook_add_format(book);
    format_set_num_format(formats.percent, "0.00%");
    return formats;
}

void WriteText(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const QString& text,
               lxw_format* format = nullptr)
{
    if (!text.isEmpty())
        worksheet_write_string(sheet, row, column, text.toUtf8().constData(), format);
}

void WriteNumber(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, std::optional<double> value,
                 lxw_format* format)
{
    if (value)
        worksheet_write_number(sheet, row, column, *value, format);
}

void WriteHeader(lxw_worksheet* sheet, const QStringList& captions, lxw_format* format)
{
    for (qsizetype c = 0; c < captions.size(); ++c)
        WriteText(sheet, 0, lxw_col_t(c), captions.at(c), format);
}

// The lowest and highest price of a row are marked only where they differ: a row everyone priced
// alike has neither.
lxw_format* CellFormat(std::optional<double> price, const RowStatistics& stats, const Formats& formats)
{
    if (!price || stats.count < 2 || stats.min == stats.max)
        return formats.price;
    if (*price == stats.min)
        return formats.lowest;
    return *price == stats.max ? formats.highest : formats.price;
}

void WriteComparisonRow(lxw_worksheet* sheet, lxw_row_t r, const ComparisonRow& row, const Formats& formats)
{
    WriteText(sheet, r, 0, row.code);
    WriteText(sheet, r, 1, row.name);
    WriteText(sheet, r, 2, row.unit);
    WriteNumber(sheet, r, 3, row.control, formats.price);
    auto column = lxw_col_t(kItemColumns);
    for (const std::optional<double>& price : row.prices)
        WriteNumber(sheet, r, column++, price, CellFormat(price, row.stats, formats));
    if (row.stats.count == 0)
        return;
    for (double value : {row.stats.min, row.stats.max, row.stats.mean, row.stats.median})
        WriteNumber(sheet, r, column++, value, formats.price);
    WriteNumber(sheet, r, column, row.stats.cv, formats.percent);
}

void WriteComparisonSheet(lxw_worksheet* sheet, const PriceComparison& comparison, const Formats& formats)
{
    QStringList captions{QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("单位"),
                         QStringLiteral("控制价")};
    for (const ComparisonBidder& bidder : comparison.bidders)
        captions << bidder.name;
    captions << QStringLiteral("最低价") << QStringLiteral("最高价") << QStringLiteral("平均价")
             << QStringLiteral("中位数") << QStringLiteral("离散系数");
    WriteHeader(sheet, captions, formats.header);
    worksheet_set_column(sheet, 0, 0, 14, nullptr);
    worksheet_set_column(sheet, 1, 1, 30, nullptr);
    worksheet_set_column(sheet, 2, 2, 6, nullptr);
    worksheet_set_column(sheet, 3, lxw_col_t(captions.size() - 1), 12, nullptr);
    lxw_row_t r = 1;
    for (const ComparisonRow& row : comparison.rows)
        WriteComparisonRow(sheet, r++, row, formats);
    worksheet_freeze_panes(sheet, 1, kItemColumns);
}

void WriteUnlinkedSheet(lxw_worksheet* sheet, const PriceComparison& comparison, const Formats& formats)
{
    WriteHeader(sheet,
                {QStringLiteral("投标人"), QStringLiteral("编码"), QStringLiteral("名称"),
                 QStringLiteral("单位"), QStringLiteral("单价")},
                formats.header);
    worksheet_set_column(sheet, 0, 0, 20, nullptr);
    worksheet_set_column(sheet, 1, 1, 14, nullptr);
    worksheet_set_column(sheet, 2, 2, 30, nullptr);
    QHash<qint64, QString> names;
    for (const ComparisonBidder& bidder : comparison.bidders)
        names.insert(bidder.tbrid, bidder.name);
    lxw_row_t r = 1;
    for (const UnlinkedRow& row : comparison.unlinked) {
        WriteText(sheet, r, 0, names.value(row.bidder));
        WriteText(sheet, r, 1, row.code);
        WriteText(sheet, r, 2, row.name);
        WriteText(sheet, r, 3, row.unit);
        WriteNumber(sheet, r++, 4, row.price, formats.price);
    }
    worksheet_freeze_panes(sheet, 1, 0);
}

} // namespace

void WriteComparisonXlsx(const PriceComparison& comparison, const QString& path)
{
    core::XlsxWorkbook book(path);
    const Formats formats = MakeFormats(book.get());
    WriteComparisonSheet(book.addSheet(QStringLiteral("报价对比")), comparison, formats);
    WriteUnlinkedSheet(book.addSheet(QStringLiteral("未对应清单")), comparison, formats);
    book.close();
}

} // namespace bidreview::analysis
