/*
 * Finds a bidder list's header row by its captions and turns the columns found there into settings
 * for the column boxes. DetectBidderListColumns scans the rows and passes each cell to Classify.
 * Applying the result copies the found columns over the boxes and puts the first data row just
 * below the header.
 */
#include "registration/BidderListColumns.h"

#include "core/SheetReader.h"

namespace bidreview::registration {

namespace {

void Classify(const QString& cell, int column, DetectedColumns& found)
{
    QString text = cell;
    text.remove(u' ');
    // The captions are tested in this order, so a cell that holds both "投标单位" and "投标报价" counts
    // only as the name column. A later cell with the same caption overwrites the earlier column.
    if (text.contains(QStringLiteral("投标单位")) || text.contains(QStringLiteral("投标人")))
        found.name = column;
    else if (text.contains(QStringLiteral("投标报价")))
        found.price = column;
    else if (text.contains(QStringLiteral("质量")))
        found.quality = column;
    else if (text.contains(QStringLiteral("项目经理")))
        found.manager = column;
}

} // namespace

bool DetectedColumns::sameAs(const BidderListColumns& columns) const
{
    return name == columns.name && price == columns.price && quality == columns.quality &&
           manager == columns.manager;
}

BidderListColumns DetectedColumns::applied(BidderListColumns columns) const
{
    columns.name = name;
    columns.price = price;
    columns.quality = quality;
    columns.manager = manager;
    columns.start = headerRow + 1;
    return columns;
}

DetectedColumns DetectBidderListColumns(const core::SheetCells& sheet)
{
    DetectedColumns found;
    // The first row is a title, never the header.
    for (int row = 1; row < sheet.rowCount(); ++row) {
        for (int column = 0; column < sheet.columnCount; ++column)
            Classify(sheet.text(row, column), column + 1, found);
        if (found.name != -1) {
            found.headerRow = row;
            return found;
        }
    }
    // When no row holds a name caption, the result has every field at -1, so found() is false.
    return {};
}

} // namespace bidreview::registration
