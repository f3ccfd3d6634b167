/*
 * Renders grids and the layout dialog to PNG pictures for a person to look at, checking a few
 * model facts on the way. The fixture sets the application font and picks the output folder once
 * per test, and its save helper grabs a widget and writes the picture there. Each test builds its
 * own database and grid, fills it through the fill functions, sizes and shows the widget, and only
 * then grabs it, because the picture reflects the shown size and current cell.
 */
#include "GridTestSupport.h"
#include "ShellTestSupport.h"

#include "AppFont.h"
#include "grid/GridFill.h"
#include "grid/GridLayoutDialog.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::ui;
using gridtest::MakeColumn;

namespace {

// Pictures go to BIDREVIEW_SHOTS_DIR when set (to look at them), otherwise to a temporary folder.
class GridRenderTest : public ::testing::Test
{
  protected:
    // Runs before every test, so each one writes into the shots folder when one is set and into
    // this fixture's temporary folder otherwise.
    void SetUp() override
    {
        ApplyApplicationFont(*qApp);
        m_folder = shelltest::ShotsFolder();
        if (m_folder.isEmpty())
            m_folder = m_temporary.path();
    }
    // Fails the calling test when the grab is null, because there would be nothing to save; the
    // ASSERT returns from this helper only, and the caller goes on.
    void save(QWidget& widget, const char* name)
    {
        // The widget should be shown and sized first, since the grab is taken at its current
        // geometry.
        const QPixmap picture = widget.grab();
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(m_folder + QLatin1Char('/') + QString::fromLatin1(name)));
    }

    // Lives as long as the fixture, so pictures written here are removed along with the folder
    // when the test ends, unless a shots folder was chosen.
    QTemporaryDir m_temporary;
    QString m_folder;
};

// Nine columns shaped like a bill of quantities: two read-only key columns, a centred unit, three
// right-aligned numbers, a tick column and a button column. The amount column is the only one
// given true as the fifth argument, which is the column the filled grid totals.
std::vector<core::GridColumn> BillColumns()
{
    auto key = MakeColumn("序号", "QDID");
    key.ColWidth = 44;
    key.CanEdit = false;
    auto code = MakeColumn("项目编码", "XMBM");
    code.CanEdit = false;
    code.ColWidth = 110;
    auto name = MakeColumn("项目名称", "XMMC");
    name.ColWidth = 150;
    auto unit = MakeColumn("单位", "DW");
    unit.ColWidth = 50;
    unit.Alignment = core::ColumnAlignment::Center;
    auto quantity = MakeColumn("工程量", "GCSL", 3);
    auto price = MakeColumn("综合单价", "ZHDJ", 2);
    auto amount = MakeColumn("合价", "HJ", 2, core::ColumnEditor::Text, true);
    // The loop takes pointers so the alignment is set on the local columns that are returned
    // below, not on copies.
    for (core::GridColumn* number : {&quantity, &price, &amount})
        number->Alignment = core::ColumnAlignment::Right;
    amount.CanEdit = false;
    auto negative = MakeColumn("负价", "isFS", 0, core::ColumnEditor::Check);
    negative.ColWidth = 50;
    auto detail = MakeColumn("明细", "MX", -1, core::ColumnEditor::Button);
    detail.ColWidth = 70;
    return {key, code, name, unit, quantity, price, amount, negative, detail};
}

} // namespace

TEST_F(GridRenderTest, FilledGridWithTicksButtonsAndTotal)
{
    // Five records, one with a negative price and amount and one with zero quantity, so the
    // picture shows signs, zeros and a ticked negative flag.
    gridtest::TestDatabase data;
    data.db.executeScript(QStringLiteral(
        "create table QD (QDID integer primary key, XMBM text, XMMC text, DW text, GCSL real, ZHDJ real, HJ "
        "real, "
        "isFS integer, MX text);"
        "insert into QD values (1, '010101001001', '平整场地', 'm2', 1520.5, 3.26, 4956.83, 0, '查看');"
        "insert into QD values (2, '010101002001', '挖一般土方', 'm3', 2310, 18.5, 42735, 0, '查看');"
        "insert into QD values (3, '010103001001', '回填方', 'm3', 860.25, -2.1, -1806.53, 1, '查看');"
        "insert into QD values (4, '010401003001', '实心砖墙', 'm3', 0, 410.82, 0, 0, '查看');"
        "insert into QD values (5, '010501003001', '独立基础', 'm3', 96.4, 502.5, 48441, 0, '查看');"));
    // The grid is named "asgFBFX".
    gridtest::TestGrid grid(BillColumns(), "asgFBFX");
    // Every option is spelled out, with clearing first and column 0 as the number column, so the
    // rendering does not depend on default option values.
    FillGrid(*grid.view, data.db, QStringLiteral("select * from QD order by QDID"), {},
             FillOptions{.clearFirst = true,
                         .extraField1 = {},
                         .extraField2 = {},
                         .extraField3 = {},
                         .onlyWhenRows = false,
                         .numberColumn = 0});
    // Five records give seven rows; the last one, row 6, holds the amount total.
    ASSERT_EQ(grid.model().rowCount(), 7);
    // The total is 4956.83 + 42735 − 1806.53 + 0 + 48441 = 94326.30, shown with the column's two
    // decimals; the negative amount is subtracted, not dropped.
    EXPECT_EQ(grid.model().text(6, 6), QStringLiteral("94326.30"));
    grid.view->resize(820, 230);
    grid.view->show();
    // A current cell in row 1, column 2 puts the selection highlight into the picture.
    grid.view->setCurrentIndex(grid.model().index(1, 2));
    save(*grid.view, "grid-filled.png");
}

TEST_F(GridRenderTest, GroupedGridWithMarkerColours)
{
    // Two records under key A and one under key B give two groups whose captions come from DWMC,
    // with YS as the flag per record.
    gridtest::TestDatabase data;
    data.db.executeScript(QStringLiteral(
        "create table FB (ID integer primary key, DW text, DWMC text, MC text, HJ real, YS integer);"
        "insert into FB values (1, 'A', '一号楼 土建工程', '挖一般土方', 1250.5, 1);"
        "insert into FB values (2, 'A', '一号楼 土建工程', '回填方', 2500, 0);"
        "insert into FB values (3, 'B', '二号楼 安装工程', '配管', 300, 1);"));
    gridtest::TestGrid grid({MakeColumn("", "ID"), MakeColumn("项目名称", "MC"),
                             MakeColumn("合价", "HJ", 2, 0, true), MakeColumn("说明", "YS")},
                            "asgGrouped");
    // Marker colours are switched on before filling, so the rows are coloured by marker kind as
    // they are filled.
    grid.view->setMarkerKindColors(true);
    GroupedFillOptions options;
    options.groupKeyField = QStringLiteral("DW");
    options.groupCaptionField = QStringLiteral("DWMC");
    options.flagField = QStringLiteral("YS");
    FillGroupedGrid(*grid.view, data.db, QStringLiteral("select * from FB order by ID"), {}, options);
    // Collapsing the group at row 3 shows a closed group beside an open one in the same picture.
    grid.view->setGroupCollapsed(3, true);
    grid.view->resize(420, 200);
    grid.view->show();
    save(*grid.view, "grid-grouped.png");
}

TEST_F(GridRenderTest, LayoutDialog)
{
    // The dialog gets the same nine bill columns, and entry 4 is made current before it is shown.
    GridLayoutDialog dialog(BillColumns());
    dialog.setCurrentEntry(4);
    dialog.show();
    save(dialog, "grid-layout-dialog.png");
}
