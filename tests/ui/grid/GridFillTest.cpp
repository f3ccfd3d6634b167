/*
 * Covers how FillGrid loads a statement's rows or a RowSet into a GridView's model, following each
 * column's field, decimals, editor kind and sum flag. It checks the text that numbers show as and
 * compares NumberText and NumberValue with exact decimal rounding over many random values. It also
 * covers row markers, tick and button cells, the spare and total rows of summed columns, and
 * appending without clearing. Other checks cover hidden or unknown columns, and the cellChecked
 * and cellEdited signals that model edits raise through the view. The GridFillTest fixture gives
 * each test a QD table of three rows.
 */
#include "GridTestSupport.h"

#include "core/NumberText.h"
#include "grid/CellText.h"
#include "grid/GridFill.h"
#include "grid/GridRoles.h"
#include "store/RowSet.h"

#include <gtest/gtest.h>
#include <random>

using namespace bidreview;
using namespace bidreview::ui;
using gridtest::MakeColumn;

namespace {

class GridFillTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Row 11 has a flag of 1 and a unit; row 12 has HJ 0 and a flag of 0; row 13 has HJ 2.675,
        // a flag of -1 and null BZ and DW. These cover shown, empty, zero, negative and null
        // cells.
        m_data.db.executeScript(QStringLiteral(
            "create table QD (QDID integer primary key, XMMC text, HJ real, isFS integer, BZ text, DW text);"
            "insert into QD values (11, '土方开挖', 1.5, 1, '查看', 'm3');"
            "insert into QD values (12, '回填', 0, 0, '查看', 'm3');"
            "insert into QD values (13, '砌筑', 2.675, -1, null, null);"));
    }

    void fill(gridtest::TestGrid& grid, const FillOptions& options = {})
    {
        // Ordering by QDID makes model row r the r-th key: 11, 12, 13.
        FillGrid(*grid.view, m_data.db, QStringLiteral("select * from QD order by QDID"), {}, options);
    }

    gridtest::TestDatabase m_data;
};

// Each call builds a fresh database and a two-column grid. The value is bound as ?1, so its own
// type (double, integer, text or null) reaches the fill; the result is the text of row 0, column
// 1.
QString ShownAs(const QVariant& value, int decimals)
{
    gridtest::TestDatabase data;
    gridtest::TestGrid grid({MakeColumn("序号", "ID"), MakeColumn("值", "V", decimals)});
    FillGrid(*grid.view, data.db, QStringLiteral("select 1 as ID, ?1 as V"), {value});
    return grid.model().text(0, 1);
}

} // namespace

TEST(GridCellText, NumbersByTheColumnsDecimals)
{
    struct Case
    {
        QVariant value;
        int decimals;
        const char* shown;
    };
    // With decimals of 0 or more, zero, null and text that is not a number show empty. 2.675 shows
    // 2.67 because the stored double lies just below the half, while 0.125, which is exact in
    // binary, rounds up to 0.13. Halves round away from zero: 1.5→2, 2.5→3. -0.001 loses its sign
    // and shows 0.00, and 1e-7 shows as "1E-7". With -1 decimals, values show as stored: 1.5, 0,
    // "007", "1-2".
    const Case cases[] = {
        {0.0, 2, ""},
        {1.5, 2, "1.50"},
        {QVariant(), 2, ""},
        {QString(), 2, ""},
        {2.675, 2, "2.67"},
        {-2.675, 2, "-2.67"},
        {0.125, 2, "0.13"},
        {1.5, 0, "2"},
        {2.5, 0, "3"},
        {qint64(3), 2, "3.00"},
        {QStringLiteral("12.5"), 1, "12.5"},
        {QStringLiteral("1-2"), 2, ""},
        {QStringLiteral("土方"), 2, "土方"},
        {QStringLiteral("007"), 0, "7"},
        {1e-7, 2, "1E-7"},
        {-0.001, 2, "0.00"},
        {1.5, -1, "1.5"},
        {0.0, -1, "0"},
        {qint64(0), -1, "0"},
        {QStringLiteral("007"), -1, "007"},
        {QStringLiteral("1-2"), -1, "1-2"},
        {1234567.125, 2, "1234567.13"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownAs(c.value, c.decimals), QString::fromUtf8(c.shown))
            << c.value.toString().toStdString() << " / " << c.decimals;
}

// The grid rounds in binary where it safely can; whatever it shows must equal the exact rounding.
TEST(GridCellText, AgreesWithExactRoundingOnRandomAndHalfValues)
{
    // The fixed seed makes every run draw the same values.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> spread(-1e6, 1e6);
    std::uniform_int_distribution<int> cents(-100000000, 100000000);
    for (int i = 0; i < 20000; ++i) {
        const int decimals = i % 5;
        // Four kinds of value: wide random doubles, thousandths, eighths (exact in binary, so
        // x.125 and x.375 land on decimal halves), and values ending in a third-decimal 5, such as
        // (1234 + 0.5) / 100 = 12.345.
        const double values[] = {spread(random), cents(random) / 1000.0, cents(random) / 8.0,
                                 (cents(random) + 0.5) / 100.0};
        for (double value : values) {
            // The expected text rounds the decimal text of the value as FloatText writes it, not
            // the binary double itself.
            const double asStored = core::FloatText(value).toDouble();
            ASSERT_EQ(NumberText(value, decimals), core::FormatDecimals(decimals, asStored))
                << value << " " << decimals;
            // NumberValue must be the number of the text that NumberText shows.
            ASSERT_DOUBLE_EQ(NumberValue(value, decimals),
                             core::FormatDecimals(decimals, asStored).toDouble());
        }
    }
}

TEST_F(GridFillTest, RowsGetMarkersTicksButtonsAndNumbers)
{
    gridtest::TestGrid grid({MakeColumn("序号", "QDID"), MakeColumn("名称", "XMMC"),
                             MakeColumn("合价", "HJ", 2),
                             MakeColumn("负价", "isFS", 0, core::ColumnEditor::Check),
                             MakeColumn("备注", "BZ", -1, core::ColumnEditor::Button)});
    // extraField1 copies DW into each row marker's extra1, which stays empty for row 13's null DW.
    // numberColumn 0 makes column 0 show the row's position rather than its QDID, so row 1 shows
    // "2" and not "12".
    fill(grid, FillOptions{.clearFirst = true,
                           .extraField1 = QStringLiteral("DW"),
                           .extraField2 = {},
                           .extraField3 = {},
                           .onlyWhenRows = false,
                           .numberColumn = 0});
    GridModel& model = grid.model();
    // No column is summed, so neither a spare row nor a total row follows the three rows.
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.rowKey(0), QStringLiteral("11"));
    EXPECT_EQ(model.rowSign(2)->keyValue(), 13);
    EXPECT_EQ(model.rowSign(0)->extra1, QStringLiteral("m3"));
    EXPECT_EQ(model.rowSign(2)->extra1, QString());
    EXPECT_EQ(model.text(1, 0), QStringLiteral("2"));
    EXPECT_EQ(model.text(0, 1), QStringLiteral("土方开挖"));
    // HJ of 0 at two decimals shows empty.
    EXPECT_EQ(model.text(1, 2), QString());
    EXPECT_TRUE(model.isChecked(0, 3));
    EXPECT_FALSE(model.isChecked(1, 3));
    // Any nonzero flag ticks the cell, including row 13's -1; only 0 leaves it unticked.
    EXPECT_TRUE(model.isChecked(2, 3));
    EXPECT_EQ(model.index(0, 3).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(model.hasButton(0, 4));
    // Button cells get their button even when the field is null, as in row 13.
    EXPECT_TRUE(model.hasButton(2, 4));
    EXPECT_EQ(model.text(0, 4), QStringLiteral("查看"));
    EXPECT_TRUE(model.index(0, 4).data(GridRole::HasButton).toBool());
}

TEST_F(GridFillTest, SummedColumnEndsWithAnEmptyRowAndTheTotal)
{
    gridtest::TestGrid grid(
        {MakeColumn("序号", "QDID"), MakeColumn("名称", "XMMC"), MakeColumn("合价", "HJ", 2, 0, true)});
    fill(grid);
    GridModel& model = grid.model();
    // Three data rows, then the spare row and the total row that a summed column adds.
    ASSERT_EQ(model.rowCount(), 5);
    EXPECT_TRUE(model.rowInfo(3).isSpare());
    EXPECT_TRUE(model.isTotalRow(4));
    EXPECT_EQ(model.text(4, 2), QStringLiteral("4.17")); // 1.50 + empty + 2.67, as shown
    // The total row has no row marker and cannot be edited.
    EXPECT_EQ(model.rowSign(4), nullptr);
    EXPECT_FALSE(model.flags(model.index(4, 2)) & Qt::ItemIsEditable);

    // Appending puts the new rows before a new total, not after the old one.
    FillGrid(*grid.view, m_data.db, QStringLiteral("select * from QD where QDID = 11"), {},
             FillOptions{.clearFirst = false,
                         .extraField1 = {},
                         .extraField2 = {},
                         .extraField3 = {},
                         .onlyWhenRows = false,
                         .numberColumn = -1});
    // 3 old rows + 1 new row + spare + total; the old spare and total are not kept.
    ASSERT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.rowKey(3), QStringLiteral("11"));
    EXPECT_EQ(model.text(5, 2), QStringLiteral("5.67"));
}

TEST_F(GridFillTest, EmptyResults)
{
    gridtest::TestGrid grid({MakeColumn("序号", "QDID"), MakeColumn("合价", "HJ", 2, 0, true)});
    const QString none = QStringLiteral("select * from QD where QDID < 0");
    // With default options an empty result leaves a single row.
    FillGrid(*grid.view, m_data.db, none);
    EXPECT_EQ(grid.model().rowCount(), 1);
    // With onlyWhenRows true, the same empty result gives two rows, and the second is a spare row.
    FillGrid(*grid.view, m_data.db, none, {},
             FillOptions{.clearFirst = true,
                         .extraField1 = {},
                         .extraField2 = {},
                         .extraField3 = {},
                         .onlyWhenRows = true,
                         .numberColumn = -1});
    EXPECT_EQ(grid.model().rowCount(), 2);
    EXPECT_TRUE(grid.model().rowInfo(1).isSpare());
}

TEST_F(GridFillTest, HiddenColumnsAndMissingFieldsStayEmpty)
{
    auto hidden = MakeColumn("名称", "XMMC");
    // Showed=false hides the column, and its cells stay empty even though XMMC exists. The unknown
    // field NOPE and the empty field also give empty text.
    hidden.Showed = false;
    gridtest::TestGrid grid(
        {MakeColumn("序号", "QDID"), hidden, MakeColumn("无此列", "NOPE"), MakeColumn("", "")});
    fill(grid);
    EXPECT_TRUE(grid.view->isColumnHidden(1));
    EXPECT_EQ(grid.model().text(0, 1), QString());
    EXPECT_EQ(grid.model().text(0, 2), QString());
}

TEST_F(GridFillTest, FillsFromARowSetAndAStatementAlike)
{
    gridtest::TestGrid fromSet({MakeColumn("序号", "QDID"), MakeColumn("合价", "HJ", 2)});
    gridtest::TestGrid fromQuery({MakeColumn("序号", "QDID"), MakeColumn("合价", "HJ", 2)});
    // The RowSet is read once ahead of time; both fills must give the same texts row by row.
    const store::RowSet rows = m_data.db.query(QStringLiteral("select * from QD order by QDID"));
    FillGrid(*fromSet.view, rows);
    fill(fromQuery);
    ASSERT_EQ(fromSet.model().rowCount(), fromQuery.model().rowCount());
    for (int r = 0; r < fromSet.model().rowCount(); ++r)
        EXPECT_EQ(fromSet.model().text(r, 1), fromQuery.model().text(r, 1));
}

TEST(GridRowSign, KeyAsNumber)
{
    struct Case
    {
        const char* key;
        qint64 value;
    };
    for (const Case& c :
         {Case{"12", 12}, Case{"-3", -3}, Case{"", 0}, Case{"A1", 0}, Case{"1-2", 0}, Case{"1.5", 0}})
        EXPECT_EQ((RowMarker{QString::fromLatin1(c.key), 0, {}, {}, {}}.keyValue()), c.value) << c.key;
}

TEST_F(GridFillTest, TicksAndEditsReportToTheScreen)
{
    gridtest::TestGrid grid({MakeColumn("序号", "QDID"), MakeColumn("名称", "XMMC"),
                             MakeColumn("负价", "isFS", 0, core::ColumnEditor::Check)});
    fill(grid);
    GridModel& model = grid.model();
    // -1 means that no signal has arrived.
    int checked = -1;
    int edited = -1;
    QObject::connect(grid.view.get(), &GridView::cellChecked, grid.view.get(),
                     [&](int row, int, bool on) { checked = on ? row : -1; });
    QObject::connect(grid.view.get(), &GridView::cellEdited, grid.view.get(),
                     [&](int row, int) { edited = row; });
    EXPECT_TRUE(model.flags(model.index(1, 2)) & Qt::ItemIsUserCheckable);
    // setData with CheckStateRole on the tick column ticks the cell and makes the view emit
    // cellChecked with row 1.
    model.setData(model.index(1, 2), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(model.isChecked(1, 2));
    // An EditRole change on the name column stores the new text and makes the view emit cellEdited
    // with its row.
    model.setData(model.index(2, 1), QStringLiteral("砖砌体"), Qt::EditRole);
    EXPECT_EQ(edited, 2);
    EXPECT_EQ(model.text(2, 1), QStringLiteral("砖砌体"));
}

// A row's remarks are stored each with its comma after it ("名称不一致,数量不一致,"); the grid shows
// them joined, without the comma at the end.
TEST(GridCellText, RemarksShowJoinedWithoutTheTrailingComma)
{
    struct Case
    {
        const char* field;
        const char* stored;
        const char* shown;
    };
    // Fields named jl are matched with any case and after a table prefix such as "t.". Their
    // trailing comma is dropped and the inner commas show as full-width commas. Other fields, such
    // as BZ, show their text unchanged, and an empty remark stays empty.
    const Case cases[] = {
        {"t.jl", "名称不一致,数量不一致,", "名称不一致，数量不一致"},
        {"jl", "报价负数,", "报价负数"},
        {"JL", "", ""},
        {"BZ", "名称不一致,", "名称不一致,"}, // other texts read as stored
    };
    for (const Case& c : cases) {
        gridtest::TestDatabase data;
        gridtest::TestGrid grid({MakeColumn("序号", "ID"), MakeColumn("结论", c.field)});
        // The alias is quoted so that "t.jl" is one column name containing a dot.
        const QString sql = QStringLiteral("select 1 as ID, ?1 as \"%1\"").arg(QString::fromLatin1(c.field));
        FillGrid(*grid.view, data.db, sql, {QString::fromUtf8(c.stored)});
        EXPECT_EQ(grid.model().text(0, 1), QString::fromUtf8(c.shown)) << c.field << " " << c.stored;
    }
}
