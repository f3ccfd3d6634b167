#pragma once

#include "core/XlsxWorkbook.h"

#include <QMarginsF>

namespace bidreview::core {

// How a sheet prints, so that a spreadsheet program prints it as the program prints its reports: the
// paper and orientation, the margins, the header rows on every page, the header frozen on screen and
// the columns fitted to the page width.
struct XlsxPrintSetup
{
    QString paper = QStringLiteral("A4"); // A3, A4, A5, B4, B5, Letter or Legal
    bool landscape = false;
    QMarginsF margins{15, 20, 15, 20}; // millimetres, left top right bottom
    int titleFirstRow = -1;            // rows repeated at the top of every printed page; -1 for none
    int titleLastRow = -1;
    int frozenRows = 0; // rows and columns that stay in view while scrolling
    int frozenColumns = 0;
};

// Excel's code of the paper (9 for A4, and for a name it does not know).
int XlsxPaperCode(const QString& paper);

// Landscape when columns this wide (in sheet characters) do not fit across a portrait A4 page.
bool XlsxNeedsLandscape(double totalWidth);

void ApplyPrintSetup(XlsxWorkbook& book, lxw_worksheet* sheet, const XlsxPrintSetup& setup);

} // namespace bidreview::core
