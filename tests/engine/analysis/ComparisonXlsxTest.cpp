/*
 * Writes a two-row price comparison to a workbook and checks the workbook's XML: sheet names,
 * shared strings, the frozen pane, cell types, and the fill colours of each row's lowest and
 * highest bid. The fixture builds the file once per test in SetUp and keeps every zip entry in
 * memory. entry reads one entry as text. fillOf follows a cell's style index through styles.xml to
 * its fill colour.
 */
#include "ZipEntries.h"
#include "analysis/PriceComparison.h"
#include "core/FileError.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bidreview;

namespace {

// Two bidders and a row each of them priced lowest once: 平整场地 5 / 4 / 6, 挖一般土方 20 / 25 / 18.
analysis::PriceComparison SmallComparison()
{
    analysis::PriceComparison comparison;
    // Bidder 7 is listed first, so its prices fill column E and bidder 9's fill column F.
    comparison.bidders = {{7, QStringLiteral("投标人乙"), 1000}, {9, QStringLiteral("投标人甲"), 2000}};
    analysis::ComparisonRow level{1,
                                  QStringLiteral("010101001001"),
                                  QStringLiteral("平整场地"),
                                  QStringLiteral("m2"),
                                  false,
                                  5.0,
                                  {4.0, 6.0},
                                  {11, 21},
                                  {}};
    analysis::ComparisonRow dug{2,
                                QStringLiteral("010101002001"),
                                QStringLiteral("挖一般土方"),
                                QStringLiteral("m3"),
                                true,
                                20.0,
                                {25.0, 18.0},
                                {12, 22},
                                {}};
    for (analysis::ComparisonRow* row : {&level, &dug})
        row->stats = analysis::ComputeRowStatistics(row->prices);
    comparison.rows = {level, dug};
    // One item of bidder 7, priced 30 and not linked to the control, goes to the second sheet.
    comparison.unlinked = {
        {7, 13, QStringLiteral("010101003001"), QStringLiteral("挖沟槽土方"), QStringLiteral("m3"), 30.0}};
    return comparison;
}

class ComparisonWorkbook : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        const QString path = m_dir.filePath(QStringLiteral("报价对比.xlsx"));
        analysis::WriteComparisonXlsx(SmallComparison(), path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // All entries are kept by name, so each test reads the parts it needs without unzipping
        // again.
        m_entries = test::ZipEntries(file.readAll());
    }

    // A missing entry yields an empty string, so a check on it fails rather than crashes.
    QString entry(const QString& name) const { return QString::fromUtf8(m_entries.value(name)); }

    // The fill colour (RRGGBB) of a cell of the first sheet, empty when it has none.
    QString fillOf(const QString& cell) const
    {
        // Reads the cell's style index s; the pattern needs s to follow r directly in the cell
        // tag.
        const QRegularExpressionMatch style =
            QRegularExpression(QStringLiteral("<c r=\"%1\" s=\"(\\d+)\"").arg(cell)).match(entry(sheet1));
        if (!style.hasMatch())
            return {};
        const QString styles = entry(QStringLiteral("xl/styles.xml"));
        const QString xfs =
            styles.section(QStringLiteral("<cellXfs"), 1).section(QStringLiteral("</cellXfs>"), 0, 0);
        // Splitting on "<xf " leaves the text before the first xf at index 0, so style index k
        // sits at k + 1; the fills below shift the same way.
        const QStringList xf = xfs.split(QStringLiteral("<xf "));
        const QRegularExpressionMatch fill = QRegularExpression(QStringLiteral("fillId=\"(\\d+)\""))
                                                 .match(xf.value(style.captured(1).toInt() + 1));
        const QString fills =
            styles.section(QStringLiteral("<fills"), 1).section(QStringLiteral("</fills>"), 0, 0);
        const QString fillXml = fills.split(QStringLiteral("<fill>")).value(fill.captured(1).toInt() + 1);
        // Colours are written with an alpha of FF in front, which the pattern drops to leave
        // RRGGBB; a fill without fgColor gives an empty string.
        return QRegularExpression(QStringLiteral("fgColor rgb=\"FF([0-9A-F]{6})\""))
            .match(fillXml)
            .captured(1);
    }

    const QString sheet1 = QStringLiteral("xl/worksheets/sheet1.xml");
    QTemporaryDir m_dir;
    QMap<QString, QByteArray> m_entries;
};

QString Hex(unsigned color)
{
    // Pads to six upper-case hex digits, so 0xFF00 becomes 00FF00, to match fillOf's output.
    return QStringLiteral("%1").arg(color, 6, 16, QLatin1Char('0')).toUpper();
}

TEST_F(ComparisonWorkbook, HasTheComparisonAndTheUnlinkedRowsOnTwoSheets)
{
    const QString book = entry(QStringLiteral("xl/workbook.xml"));
    EXPECT_TRUE(book.contains(QStringLiteral("name=\"报价对比\"")));
    EXPECT_TRUE(book.contains(QStringLiteral("name=\"未对应清单\"")));
    const QString strings = entry(QStringLiteral("xl/sharedStrings.xml"));
    for (const char* text : {"投标人乙", "投标人甲", "离散系数", "挖沟槽土方"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;
    // The unlinked item's price of 30 is stored as a number on the second sheet.
    EXPECT_TRUE(entry(QStringLiteral("xl/worksheets/sheet2.xml")).contains(QStringLiteral("<v>30</v>")));
}

TEST_F(ComparisonWorkbook, KeepsTheItemColumnsAndTheHeaderInView)
{
    // xSplit 4 and ySplit 1 freeze the first four columns and the header row.
    EXPECT_TRUE(entry(sheet1).contains(QStringLiteral("<pane xSplit=\"4\" ySplit=\"1\"")));
}

TEST_F(ComparisonWorkbook, WritesCodesAsTextAndPricesAsNumbers)
{
    const QString sheet = entry(sheet1);
    // Row 2 is the first item: its code in A is a shared string and its control price 5 in D is a
    // number; F3 holds bidder 9's 18.
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"A2\"[^>]* t=\"s\""))));
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"D2\"[^>]*><v>5</v>"))));
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"F3\"[^>]*><v>18</v>"))));
}

TEST_F(ComparisonWorkbook, ColoursEachRowsLowestAndHighestPrice)
{
    // Row 2 holds 4 and 6, so E is lowest and F highest; row 3 holds 25 and 18, so the colours
    // swap.
    EXPECT_EQ(fillOf(QStringLiteral("E2")), Hex(analysis::kLowestPriceColor));
    EXPECT_EQ(fillOf(QStringLiteral("F2")), Hex(analysis::kHighestPriceColor));
    EXPECT_EQ(fillOf(QStringLiteral("E3")), Hex(analysis::kHighestPriceColor));
    EXPECT_EQ(fillOf(QStringLiteral("F3")), Hex(analysis::kLowestPriceColor));
    EXPECT_EQ(fillOf(QStringLiteral("D2")), QString()) << "the control price is not a bid";
}

TEST(ComparisonXlsx, ReportsAFolderThatCannotBeWritten)
{
    // A path in a folder that does not exist makes the writer throw FileError.
    EXPECT_THROW(
        analysis::WriteComparisonXlsx(SmallComparison(), QStringLiteral("/nonexistent/folder/a.xlsx")),
        core::FileError);
}

} // namespace
