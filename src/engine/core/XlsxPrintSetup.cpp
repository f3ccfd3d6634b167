#include "core/XlsxPrintSetup.h"

#include <algorithm>

namespace bidreview::core {

namespace {

struct Paper
{
    const char* name;
    int code;
};

// Excel's paper codes; B4 and B5 are the ISO sizes the reports print on.
constexpr Paper kPapers[] = {{"Letter", 1}, {"Legal", 5}, {"A3", 8}, {"A4", 9},
                             {"A5", 11},    {"B4", 33},   {"B5", 34}};

double Inches(double millimetres)
{
    return millimetres / 25.4;
}

} // namespace

int XlsxPaperCode(const QString& paper)
{
    for (const Paper& known : kPapers)
        if (paper.compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0)
            return known.code;
    return 9;
}

bool XlsxNeedsLandscape(double totalWidth)
{
    // A portrait A4 page inside 15 mm margins holds about 95 characters of the sheet's default font.
    return totalWidth > 95;
}

void ApplyPrintSetup(XlsxWorkbook& book, lxw_worksheet* sheet, const XlsxPrintSetup& setup)
{
    worksheet_set_paper(sheet, uint8_t(XlsxPaperCode(setup.paper)));
    if (setup.landscape)
        worksheet_set_landscape(sheet);
    else
        worksheet_set_portrait(sheet);
    worksheet_set_margins(sheet, Inches(setup.margins.left()), Inches(setup.margins.right()),
                          Inches(setup.margins.top()), Inches(setup.margins.bottom()));
    if (setup.titleFirstRow >= 0)
        book.check(worksheet_repeat_rows(sheet, lxw_row_t(setup.titleFirstRow),
                                         lxw_row_t(std::max(setup.titleFirstRow, setup.titleLastRow))));
    if (setup.frozenRows > 0 || setup.frozenColumns > 0)
        worksheet_freeze_panes(sheet, lxw_row_t(setup.frozenRows), lxw_col_t(setup.frozenColumns));
    // As wide as one page, as long as it takes: the columns print as the report lays them out.
    worksheet_fit_to_pages(sheet, 1, 0);
}

} // namespace bidreview::core
