/*
 * Runs "bidder import-list": it reads a bidder list from a spreadsheet file and registers each
 * bidder in it. ColumnsOf turns --columns and --start into BidderListColumns. Unless --no-detect
 * is given, a header row found in the sheet then overrides those columns. Each new TBRID is
 * printed on its own line.
 */
#include "CliContext.h"
#include "CliNumbers.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "ProjectSession.h"
#include "core/SheetReader.h"
#include "registration/BidderListImport.h"

namespace bidreview::cli {

namespace {

// The usage text for every import-list argument error, including a malformed --columns.
const QString kUsage = QStringLiteral(
    "usage: bidreview-cli [--home DIR] bidder import-list GCID FILE [--columns NAME,PRICE,QUALITY,MANAGER]"
    " [--start ROW] [--no-detect]\n"
    "  FILE is .xls or .xlsx (by content); columns count from 1, ROW (first data row) from 0; unless\n"
    "  --no-detect, a header row found by its captions sets the columns and the start row");

// A sheet has at most 1,048,576 rows and 16,384 columns; columns count from 1.
int ColumnNumber(const QString& text)
{
    // "0", "16385" or "x" throws a UsageError that names --columns.
    return int(IntegerArgument(text, QStringLiteral("--columns"), 1, 16384));
}

// An empty text leaves the matching fields at BidderListColumns' own defaults.
registration::BidderListColumns ColumnsOf(const QString& columnsText, const QString& startText)
{
    registration::BidderListColumns columns;
    if (!columnsText.isEmpty()) {
        const QStringList parts = columnsText.split(u',');
        // All four columns must be given together. For example, "1,2,3" or "1,2,3,4,5" is wrong
        // usage.
        if (parts.size() != 4)
            throw UsageError{kUsage};
        columns.name = ColumnNumber(parts[0]);
        columns.price = ColumnNumber(parts[1]);
        columns.quality = ColumnNumber(parts[2]);
        columns.manager = ColumnNumber(parts[3]);
    }
    if (!startText.isEmpty())
        columns.start = int(IntegerArgument(startText, QStringLiteral("--start"), 0, 1048576));
    return columns;
}

} // namespace

// bidder import-list GCID FILE ...: the new TBRIDs, one a line.
int BidderImportList(CliContext& context, QStringList args)
{
    const bool detect = !context.options.isSet("no-detect");
    // Parsed before the positional count check, so a bad --columns is reported even when FILE is
    // missing.
    registration::BidderListColumns columns = ColumnsOf(context.options.value("columns").value_or(QString()),
                                                        context.options.value("start").value_or(QString()));
    if (args.size() != 2)
        throw UsageError{kUsage};
    CliPrompter prompter(context.err);
    ProjectSession session(context, args[0], prompter);
    const core::SheetCells sheet = core::ReadSheetFile(args[1]);
    if (detect) {
        // When a header row is found, applied combines the detected columns with those from the
        // command line. When none is found, the command-line columns stand as given.
        const registration::DetectedColumns detected = registration::DetectBidderListColumns(sheet);
        if (detected.found())
            columns = detected.applied(columns);
    }
    // Prints the TBRIDs in the order ImportBidderList returns them.
    for (const qint64 bidder : registration::ImportBidderList(session.db(), sheet, columns))
        context.out << bidder << "\n";
    return 0;
}

} // namespace bidreview::cli
