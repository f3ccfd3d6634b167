/*
 * Checks that a bidder list read from a spreadsheet is turned into registered bidders.
 * ReadSheetFile reads .xls or .xlsx into SheetCells, DetectBidderListColumns finds the header row
 * and the name, price, quality and manager columns, and ImportBidderList writes one TBR row per
 * bidder. The tests run that path on one list saved both ways, on hand-built sheets with blank
 * names, bad prices and columns outside the sheet, on a list over the size limit, and on files
 * that are no workbook. Every failing import must leave no bidder behind.
 */
#include "ParamNames.h"
#include "RegistrationFixture.h"

#include "core/EngineError.h"
#include "core/SheetReader.h"
#include "core/SpreadsheetExport.h"
#include "registration/BidderListImport.h"
#include "registration/ControlProject.h"
#include "store/RowSet.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::registration;
using bidreview::registrationtest::RegistrationFixture;
using bidreview::registrationtest::SmallControlPrice;

namespace {

// The test sources hold Chinese text as UTF-8 literals, and this turns each one into a QString.
QString U8(const char* text)
{
    return QString::fromUtf8(text);
}

QString XlsFixture()
{
    // BIDREVIEW_TEST_DATA is a string literal, so the path is joined at compile time.
    return QStringLiteral(BIDREVIEW_TEST_DATA "/registration/bidder_list.xls");
}

// The list of bidder_list.xls, written by the program's own export: its caption row is the title.
QString WriteXlsx(const QString& path)
{
    core::SheetTable table;
    table.sheetName = U8("投标人");
    // Only the first column has a caption, so the exported caption row holds the list's title and
    // the header row comes right after it.
    table.columns = {{U8("投标人名单")}, {QString()}, {QString()}, {QString()}, {QString()}};
    // The empty row between the second and third bidder must be passed over, because the first
    // test expects exactly three bidders. The price 1000000.5 is kept as a number so it reads back
    // as "1000000.5".
    table.rows = {
        {U8("序号"), U8("投 标 单 位"), U8("投标报价（元）"), U8("质量等级"), U8("项目经理")},
        {1, U8("甲建设有限公司"), 1000000.5, U8("合格"), U8("张三")},
        {2, U8("乙建工集团"), 980000, U8("优良"), U8("李四")},
        {},
        {3, U8("丙工程公司"), 1020000, U8("合格"), U8("王五")},
    };
    // This throws core::FileError when the path cannot be written, as the last test of the screen
    // suite shows.
    core::WriteSpreadsheet(path, table);
    return path;
}

// Builds cells from plain strings. columnCount is the widest row, so a one-cell caption row does
// not narrow the sheet: rows of 1 and 5 cells give 5.
core::SheetCells Sheet(const QList<QStringList>& rows)
{
    core::SheetCells sheet;
    sheet.rows = rows;
    for (const QStringList& row : rows)
        sheet.columnCount = std::max(sheet.columnCount, int(row.size()));
    return sheet;
}

class BidderListImportTest : public ::testing::Test
{
  protected:
    // TBR, TBBJ, ZL, XMJL and FBLX of every bidder, in order.
    QStringList bidders()
    {
        // IsYSZJ=0 leaves out the control-price row, and ORDER BY TBRID gives the order of
        // registration. A NULL value joins as an empty field, as in "丙||优良|王|3".
        QStringList rows;
        for (store::RowSet set = m_fixture.db().query(
                 QStringLiteral("SELECT TBR, TBBJ, ZL, XMJL, FBLX FROM TBR WHERE IsYSZJ=0 ORDER BY TBRID"));
             !set.atEnd(); set.next()) {
            QStringList values;
            for (int column = 0; column < 5; ++column)
                values << set.value(column).toString();
            rows << values.join(u'|');
        }
        return rows;
    }
    // The detected columns are laid over the default BidderListColumns, exactly as the import
    // screen applies them. The returned keys are the newly registered bidders.
    QList<qint64> importFile(const QString& path)
    {
        const core::SheetCells sheet = core::ReadSheetFile(path);
        const DetectedColumns detected = DetectBidderListColumns(sheet);
        return ImportBidderList(m_fixture.db(), sheet, detected.applied(BidderListColumns{}));
    }

    RegistrationFixture m_fixture;
};

TEST_F(BidderListImportTest, TheSameListAsXlsAndXlsxGivesTheSameBidders)
{
    m_fixture.addControlProject(SmallControlPrice());
    // FBLX is 3 for every imported bidder in these expectations.
    const QStringList expected{U8("甲建设有限公司|1000000.5|合格|张三|3"),
                               U8("乙建工集团|980000|优良|李四|3"), U8("丙工程公司|1020000|合格|王五|3")};
    const QList<qint64> fromXls = importFile(XlsFixture());
    EXPECT_EQ(bidders(), expected);
    // Registered as every bidder is: one project row per control-price project, ready for a file.
    for (const qint64 bidder : fromXls)
        EXPECT_EQ(m_fixture.count(QStringLiteral("GCMS"), QStringLiteral("TBRID=?1"), {bidder}), 1);

    // Only the bidders are removed. The control project stays, so the .xlsx import meets the same
    // registration as the .xls one.
    m_fixture.db().execute(QStringLiteral("DELETE FROM TBR WHERE IsYSZJ=0"));
    importFile(WriteXlsx(m_fixture.folder() + QStringLiteral("/list.xlsx")));
    EXPECT_EQ(bidders(), expected);
}

TEST_F(BidderListImportTest, DetectionFindsTheHeaderWithBlanksInsideTheCaption)
{
    const DetectedColumns detected = DetectBidderListColumns(core::ReadSheetFile(XlsFixture()));
    // The expected values imply that rows count from 0 and columns from 1: the header is the
    // second row and the name is in its second column.
    EXPECT_EQ(detected.headerRow, 1);
    EXPECT_EQ(detected.name, 2);
    EXPECT_EQ(detected.price, 3);
    EXPECT_EQ(detected.quality, 4);
    EXPECT_EQ(detected.manager, 5);
    // The detected columns equal the defaults, which is why the row tests below can use
    // BidderListColumns{} as it stands.
    EXPECT_TRUE(detected.sameAs(BidderListColumns{}));
    // A sheet whose only headings are "单位" and "报价" is not taken for a bidder list.
    EXPECT_FALSE(DetectBidderListColumns(Sheet({{U8("名单")}, {U8("单位"), U8("报价")}})).found());
}

// One start row per case, together with the bidders it must produce.
struct ListCase
{
    const char* label;
    int start;
    QStringList expected;
};
BIDREVIEW_PRINT_CASE_LABEL(ListCase);

class BidderListRows : public BidderListImportTest, public ::testing::WithParamInterface<ListCase>
{
};

TEST_P(BidderListRows, ImportsFromTheStartRowPassingOverHeaderAndBlankNames)
{
    // Columns as the boxes hold them by default, equal to the detected ones.
    const core::SheetCells sheet =
        Sheet({{U8("名单")},
               {U8("序号"), U8("投标单位"), U8("投标报价"), U8("质量"), U8("项目经理")},
               {U8("1"), U8("甲"), U8("10"), U8("合格"), U8("张")},
               {U8("2"), U8("  "), U8("11"), U8("合格"), U8("李")},
               {U8("3"), U8("丙"), QString(), U8("优良"), U8("王")}});
    // Only start is changed here. The default columns match this sheet's layout.
    BidderListColumns columns;
    columns.start = GetParam().start;
    ImportBidderList(m_fixture.db(), sheet, columns);
    EXPECT_EQ(bidders(), GetParam().expected);
}

// Start 1 is the header row: the header is skipped, the name "  " is treated as blank and passed
// over, and the empty price of 丙 is stored as NULL. Start 3 begins at the blank-named row, so only
// 丙 is left. Start 9 lies past the last row and imports nothing without raising an error.
INSTANTIATE_TEST_SUITE_P(
    Rows, BidderListRows,
    ::testing::Values(ListCase{"header row as start row", 1, {U8("甲|10|合格|张|3"), U8("丙||优良|王|3")}},
                      ListCase{"start below the first bidder", 3, {U8("丙||优良|王|3")}},
                      ListCase{"start beyond the sheet", 9, {}}),
    bidreview::test::NameFromLabel());

TEST_F(BidderListImportTest, APriceThatIsNoNumberNamesTheRowAndWritesNothing)
{
    const core::SheetCells sheet =
        Sheet({{},
               {U8("序号"), U8("投标单位"), U8("投标报价"), U8("质量"), U8("项目经理")},
               {U8("1"), U8("甲"), U8("10"), U8("合格"), U8("张")},
               {U8("2"), U8("乙"), U8("十万"), U8("合格"), U8("李")}});
    BidderListColumns columns;
    // Rows count from 0, so the bad price sits at index 3. The message names it in 1-based numbers
    // as "第 4 行".
    columns.start = 2;
    try {
        ImportBidderList(m_fixture.db(), sheet, columns);
        ADD_FAILURE() << "imported a price that is no number";
    } catch (const core::EngineError& error) {
        EXPECT_TRUE(error.message().contains(U8("第 4 行"))) << error.message().toStdString();
    }
    // Row index 2 held a valid bidder, yet nothing is written: the import is all or nothing.
    EXPECT_EQ(bidders(), QStringList());
}

TEST_F(BidderListImportTest, AColumnOutsideTheSheetWritesNothing)
{
    BidderListColumns columns;
    // Column 9 lies outside a five-column sheet however the columns are counted.
    columns.manager = 9;
    EXPECT_THROW(
        ImportBidderList(m_fixture.db(), Sheet({{U8("a"), U8("b"), U8("c"), U8("d"), U8("e")}}), columns),
        core::EngineError);
    EXPECT_EQ(bidders(), QStringList());
}

TEST_F(BidderListImportTest, AListLongerThanTheLimitIsReadWholeAndRefusedBeforeAnyBidderIsRegistered)
{
    m_fixture.addControlProject(SmallControlPrice());
    core::SheetTable table;
    table.sheetName = U8("投标人");
    table.columns = {{U8("投标单位")}, {U8("投标报价")}, {U8("质量")}, {U8("项目经理")}};
    // A header row plus 100001 bidders gives the 100002 rows checked below.
    for (int row = 1; row <= 100001; ++row)
        table.rows.append({U8("单位%1").arg(row), row});
    const QString path = m_fixture.folder() + QStringLiteral("/long.xlsx");
    core::WriteSpreadsheet(path, table);

    const core::SheetCells sheet = core::ReadSheetFile(path);
    ASSERT_EQ(sheet.rowCount(), 100002);
    // The last bidder is still read, so the reader does not cut the sheet off at the limit.
    EXPECT_EQ(sheet.text(100001, 0), U8("单位100001"));
    // These columns put the name in the sheet's first column, as this table does, instead of using
    // the defaults.
    BidderListColumns columns{1, 1, 2, 3, 4, 1};
    try {
        ImportBidderList(m_fixture.db(), sheet, columns);
        ADD_FAILURE() << "registered a list over the limit";
    } catch (const core::EngineError& error) {
        // The message gives both the actual count and the limit, and it names the file.
        EXPECT_TRUE(error.message().contains(U8("有 100001 个投标人，超过一次最多导入的 10000 个")))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("long.xlsx"))) << error.message().toStdString();
    }
    EXPECT_EQ(bidders(), QStringList());
}

TEST_F(BidderListImportTest, AFileThatIsNoWorkbookIsRefusedWithTheReadersMessage)
{
    const QString path = m_fixture.folder() + QStringLiteral("/list.xls");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes begin with a zip signature but are not an archive, so reading must fail with
    // EngineError rather than yield an empty sheet. A missing file fails in the same way.
    file.write("PK\x03\x04 not really a zip");
    file.close();
    EXPECT_THROW(core::ReadSheetFile(path), core::EngineError);
    EXPECT_THROW(core::ReadSheetFile(m_fixture.folder() + QStringLiteral("/missing.xls")), core::EngineError);
}

} // namespace
