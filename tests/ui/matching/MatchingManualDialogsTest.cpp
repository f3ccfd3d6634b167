/*
 * Tests the manual matching dialogs: rate measures, quantity measures, relinking a bill item and
 * finding text in a grid. ManualProject creates and opens a project with a control-price row
 * (IsYSZJ 1) and one bidder, and links the bidder's unit project and division to the control ones
 * through DYID. Each test writes priced rows, drives a dialog with clicks, runs modal dialogs
 * through ModalAnswerer handlers, and checks the DYID links and derived fields left in the
 * database. FindGrid supplies a fixed grid for the cell search, and the last test writes pictures
 * of the dialogs when a shots folder is set.
 */
#include "GridTestSupport.h"
#include "ProjectTestSupport.h"
#include "grid/GridFill.h"
#include "grid/GridModel.h"
#include "grid/GridSelect.h"
#include "grid/GridView.h"
#include "matching/FindInGridDialog.h"
#include "matching/GridChoice.h"
#include "matching/GridFind.h"
#include "matching/QuantityMeasureMatchDialog.h"
#include "matching/RateMeasureMatchDialog.h"
#include "matching/RelinkBillItemDialog.h"
#include "store/Database.h"
#include "store/ProjectLifecycle.h"
#include "store/RowWriter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <optional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace bidreview::ui;
using bidreview::store::RowWriter;

namespace {

// An open project with a control price and one bidder whose unit project and division are linked
// to the control price's.
struct ManualProject : shelltest::Home
{
    // Row ids: control and bidder are TBR rows, cUnit/tUnit are DWGC rows and cDivision/tDivision
    // are FB rows; zero until the constructor inserts them.
    qint64 control = 0, bidder = 0, cUnit = 0, tUnit = 0, cDivision = 0, tDivision = 0;

    ManualProject()
    {
        bidreview::store::ProjectInput input;
        input.name = u"测试工程"_s;
        input.number = u"10000"_s;
        // The project must be open before any RowWriter runs, because db() returns the opened
        // project database.
        EXPECT_TRUE(bidreview::store::OpenProject(*data, bidreview::store::CreateProject(*data, input)));
        control = RowWriter(db(), u"TBR"_s).set(u"IsYSZJ"_s, 1).set(u"TBR"_s, u"预算造价"_s).insert();
        bidder = RowWriter(db(), u"TBR"_s)
                     .set(u"IsYSZJ"_s, 0)
                     .set(u"TBR"_s, u"甲公司"_s)
                     .set(u"FBLX"_s, 0)
                     .insert();
        cUnit = RowWriter(db(), u"DWGC"_s).set(u"TBRID"_s, control).set(u"DYID"_s, 0).insert();
        // The bidder's unit project points at the control's through DYID, and the divisions below
        // are linked the same way; the control rows use DYID 0.
        tUnit = RowWriter(db(), u"DWGC"_s).set(u"TBRID"_s, bidder).set(u"DYID"_s, cUnit).insert();
        cDivision = division(cUnit, control, 0);
        tDivision = division(tUnit, bidder, cDivision);
    }

    bidreview::store::Database& db() { return data->project(); }
    // Inserts an FB division under unit, owned by owner, with DYID set to partner; passing 0 as
    // partner makes a division linked to nothing.
    qint64 division(qint64 unit, qint64 owner, qint64 partner)
    {
        return RowWriter(db(), u"FB"_s)
            .set(u"DWGCID"_s, unit)
            .set(u"TBRID"_s, owner)
            .set(u"DYID"_s, partner)
            .insert();
    }
    // A row of a priced table in the division, owned by the division's owner.
    RowWriter row(const QString& table, qint64 division)
    {
        // Copies the unit project and owner from the division's FB row, so a row never disagrees
        // with its division, and starts DYID at 0 (unlinked). The writer comes back not yet
        // inserted, so callers add fields and call insert().
        RowWriter writer(db(), table);
        writer.set(u"FBID"_s, division)
            .set(u"DWGCID"_s, db().scalar(u"SELECT DWGCID FROM FB WHERE FBID = ?1"_s, {division}))
            .set(u"TBRID"_s, db().scalar(u"SELECT TBRID FROM FB WHERE FBID = ?1"_s, {division}))
            .set(u"DYID"_s, 0);
        return writer;
    }
    qint64 link(const QString& table, const QString& key, qint64 id)
    {
        // Reads the DYID of the row whose key column equals id; table and key are put into the SQL
        // text, and only the value is bound.
        return db().scalar(u"SELECT DYID FROM %1 WHERE %2 = ?1"_s.arg(table, key), {id}).toLongLong();
    }
};

void ClickRow(GridView& grid, int row, bool twice = false)
{
    // Aims at the centre of column 1 of the row.
    const QRect cell = grid.visualRect(grid.gridModel()->index(row, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    if (twice)
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

} // namespace

TEST(MatchingManualDialogs, RateMeasureDialogSelectsThePartnerAndLinksTheConfirmedRow)
{
    ManualProject p;
    const qint64 y =
        p.row(u"FLCS"_s, p.cDivision).set(u"XMMC"_s, u"安全文明施工费"_s).set(u"FL"_s, 3.0).insert();
    const qint64 partner =
        p.row(u"FLCS"_s, p.tDivision).set(u"XMMC"_s, u"安全施工"_s).set(u"FL"_s, 3.5).insert();
    const qint64 other =
        p.row(u"FLCS"_s, p.tDivision).set(u"XMMC"_s, u"安全文明施工费"_s).set(u"FL"_s, 2.0).insert();
    // Links partner to y before the dialog opens, so the dialog starts with that partner as the
    // current row.
    RowWriter(p.db(), u"FLCS"_s).set(u"DYID"_s, y).update(u"CSID"_s, partner);

    RateMeasureMatchDialog dialog(*p.data, p.bidder, p.cDivision, y);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), u"匹配项目"_s);
    EXPECT_EQ(dialog.okButton()->text(), u"确定(&O)"_s);
    EXPECT_EQ(dialog.cancelButton()->text(), u"取消(&C)"_s);
    GridView& grid = *dialog.grid();
    ASSERT_EQ(grid.gridModel()->dataRowCount(), 2);
    // The dialog opens on the row already linked to the control item.
    EXPECT_EQ(grid.gridModel()->rowKey(grid.currentRow()), QString::number(partner));
    EXPECT_EQ(grid.gridModel()->text(1, FindColumnById(grid, u"XMMC"_s)), u"安全文明施工费"_s);

    // Row 1 holds other, the second bidder row, with the same name as y.
    ClickRow(grid, 1);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.changed());
    // Confirming moves the link: other now points at y and the previous partner is set back to 0.
    EXPECT_EQ(p.link(u"FLCS"_s, u"CSID"_s, other), y);
    EXPECT_EQ(p.link(u"FLCS"_s, u"CSID"_s, partner), 0);
    // isLowBZ is 1 on other, whose rate of 2.0 is below the control's 3.0.
    EXPECT_EQ(p.db().scalar(u"SELECT isLowBZ FROM FLCS WHERE CSID = ?1"_s, {other}).toInt(), 1);
}

TEST(MatchingManualDialogs, RateMeasureDialogCancelledOrWithoutChoiceChangesNothing)
{
    ManualProject p;
    const qint64 y = p.row(u"FLCS"_s, p.cDivision).set(u"XMMC"_s, u"夜间施工费"_s).insert();
    const qint64 row = p.row(u"FLCS"_s, p.tDivision).set(u"XMMC"_s, u"夜间施工"_s).insert();

    shelltest::ModalAnswerer answerer;
    answerer.setDialogHandler([](QDialog* shown) {
        auto* dialog = qobject_cast<RateMeasureMatchDialog*>(shown);
        // An ASSERT in the handler returns from the handler only; the clicks after it are then
        // skipped.
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(ChosenGridRow(*dialog->grid()), -1);         // no partner yet: nothing selected
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton); // no choice: stays open
        EXPECT_TRUE(dialog->isVisible());
        ClickRow(*dialog->grid(), 0);
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    });
    // With no partner linked, nothing is selected at first and OK does nothing; picking a row and
    // cancelling makes the helper return false and write no link.
    EXPECT_FALSE(MatchRateMeasureDialog(nullptr, *p.data, p.bidder, p.cDivision, y));
    EXPECT_EQ(p.link(u"FLCS"_s, u"CSID"_s, row), 0);
}

TEST(MatchingManualDialogs, QuantityMeasureDialogConfirmsOnDoubleClickAndMovesTheLink)
{
    ManualProject p;
    const qint64 y =
        p.row(u"DECS"_s, p.cDivision).set(u"XMBM"_s, u"011701001001"_s).set(u"HJ"_s, 1000.0).insert();
    const qint64 elsewhere = p.row(u"DECS"_s, p.cDivision).set(u"XMBM"_s, u"011702001001"_s).insert();
    const qint64 row = p.row(u"DECS"_s, p.tDivision)
                           .set(u"XMBM"_s, u"011702001001"_s)
                           .set(u"XMMC"_s, u"基础模板"_s)
                           .set(u"HJ"_s, 800.0)
                           .set(u"DYID"_s, elsewhere)
                           .insert();

    shelltest::ModalAnswerer answerer;
    answerer.setDialogHandler([](QDialog* shown) {
        auto* dialog = qobject_cast<QuantityMeasureMatchDialog*>(shown);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), u"匹配措施项目"_s);
        ASSERT_EQ(dialog->grid()->gridModel()->dataRowCount(), 1);
        // A double click on the single row confirms without the OK button.
        ClickRow(*dialog->grid(), 0, true);
    });
    EXPECT_TRUE(MatchQuantityMeasureDialog(nullptr, *p.data, p.bidder, p.cDivision, y));
    // The link moves from elsewhere to y.
    EXPECT_EQ(p.link(u"DECS"_s, u"CSID"_s, row), y);
    // BFB is (1000 − 800) / 1000 × 100 = 20, measured against the new control item's total.
    EXPECT_DOUBLE_EQ(p.db().scalar(u"SELECT BFB FROM DECS WHERE CSID = ?1"_s, {row}).toDouble(), 20.0);
}

TEST(MatchingManualDialogs, AControlDivisionWithoutBidderDivisionShowsAnEmptyList)
{
    ManualProject p;
    // A control division that no bidder division points at.
    const qint64 lonely = p.division(p.cUnit, p.control, 0);
    const qint64 y = p.row(u"DECS"_s, lonely).set(u"XMBM"_s, u"011701001001"_s).insert();
    p.row(u"DECS"_s, p.tDivision).set(u"XMBM"_s, u"011701001001"_s).insert();

    QuantityMeasureMatchDialog dialog(*p.data, p.bidder, lonely, y);
    dialog.show();
    // Without a linked bidder division there are no candidates, although the bidder has a row with
    // the same code in another division.
    EXPECT_EQ(dialog.grid()->gridModel()->dataRowCount(), 0);
    // OK on an empty list writes nothing.
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.changed());
}

namespace {

// Three control bill items with the bidder's items linked to them; the bidder's first item is the
// current one of the calling screen.
struct RelinkProject : ManualProject
{
    // y holds the control items' ids and b the bidder items' ids; b[i] is linked to y[i].
    qint64 y[3] = {};
    qint64 b[3] = {};

    RelinkProject()
    {
        const char* names[] = {"挖一般土方", "挖沟槽土方", "现浇混凝土垫层"};
        for (int i = 0; i < 3; ++i) {
            // Codes 010101001001, 010101002001 and 010101003001 for i = 0, 1, 2.
            const QString code = u"01010100%1001"_s.arg(i + 1);
            const QString name = QString::fromUtf8(names[i]);
            y[i] = row(u"FBFX"_s, cDivision)
                       .set(u"XMBM"_s, code)
                       .set(u"XMMC"_s, name)
                       .set(u"ZHDJ"_s, 100.0 * (i + 1))
                       .set(u"GCSL"_s, 10.0)
                       .insert();
            // The bidder prices 90, 180 and 270 sit below the control prices 100, 200 and 300.
            // Each features text uses "//" between entries with a depth of i + 2 metres, and the
            // rows start with isBHLBJ 1 and PCJE 5.
            b[i] = row(u"FBFX"_s, tDivision)
                       .set(u"XMBM"_s, code)
                       .set(u"XMMC"_s, name)
                       .set(u"ZHDJ"_s, 90.0 * (i + 1))
                       .set(u"GCSL"_s, 10.0)
                       .set(u"XMTZ"_s, u"1.土壤类别:三类土//2.挖土深度:%1m"_s.arg(i + 2))
                       .set(u"DYID"_s, y[i])
                       .set(u"isBHLBJ"_s, 1)
                       .set(u"PCJE"_s, 5.0)
                       .insert();
        }
    }

    // Builds the request for bidder item current. The control price is y[current]'s, and the list
    // joins each control item to the bidder item linked to it, so a list row's key names the
    // bidder item; ?1 is the bidder and ?2 the control.
    RelinkRequest request(int current = 0)
    {
        RelinkRequest r;
        r.currentItem = b[current];
        r.controlPrice = 100.0 * (current + 1);
        r.controlQuantity = 10.0;
        r.listSql = uR"(
            SELECT Y.QDID, Y.XMBM, Y.XMMC, Y.ZHDJ, Y.GCSL, B.DYID, B.QDID AS TQDID, B.XMBM AS TXMBM,
                   B.XMMC AS TXMMC, B.ZHDJ AS TZHDJ, B.GCSL AS TGCSL, B.XMTZ AS TXMTZ
            FROM FBFX Y LEFT JOIN FBFX B ON B.DYID = Y.QDID AND B.TBRID = ?1
            WHERE Y.TBRID = ?2 ORDER BY Y.QDID)"_s;
        r.listParams = {bidder, control};
        return r;
    }
};

} // namespace

TEST(MatchingManualDialogs, RelinkDialogFiltersByNameOrCodeAndShowsTheFeatures)
{
    RelinkProject p;
    // Passing 10 opens the dialog in the main-items mode.
    RelinkBillItemDialog dialog(*p.data, 10, p.request());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), u"手动对应清单编号"_s);
    EXPECT_EQ(dialog.mode(), bidreview::matching::RelinkMode::MainItems);
    EXPECT_EQ(dialog.columnChoice()->currentText(), u"项目名称"_s);
    GridView& grid = *dialog.grid();
    ASSERT_EQ(grid.gridModel()->dataRowCount(), 3);
    EXPECT_EQ(grid.currentRow(), 0);
    // The first row is current on opening, and its features are shown with "//" turned into line
    // breaks.
    EXPECT_EQ(dialog.featureMemo()->toPlainText(), u"1.土壤类别:三类土\n2.挖土深度:2m"_s);

    // The padded text is trimmed before matching names, so the two names holding 土方 remain.
    shelltest::TypeText(dialog.filterEdit(), u" 土方 "_s);
    EXPECT_EQ(grid.gridModel()->dataRowCount(), 2);
    ClickRow(grid, 1);
    // Clicking the second remaining row shows that item's features, depth 3m.
    EXPECT_EQ(dialog.featureMemo()->toPlainText(), u"1.土壤类别:三类土\n2.挖土深度:3m"_s);

    // Switching the filter column clears the filter text and brings back all three rows.
    dialog.columnChoice()->setCurrentIndex(0);
    EXPECT_TRUE(dialog.filterEdit()->text().isEmpty());
    EXPECT_EQ(grid.gridModel()->dataRowCount(), 3);
    // "003" matches only the third code.
    shelltest::TypeText(dialog.filterEdit(), u"003"_s);
    ASSERT_EQ(grid.gridModel()->dataRowCount(), 1);
    // The row key is the bidder item id, b[2], not the control item's id.
    EXPECT_EQ(grid.gridModel()->rowKey(0), QString::number(p.b[2]));
    // The first remaining row is made current after filtering.
    EXPECT_EQ(grid.currentRow(), 0);
}

TEST(MatchingManualDialogs, RelinkDialogExchangesTheLinksOnDoubleClick)
{
    RelinkProject p;
    shelltest::ModalAnswerer answerer;
    answerer.setDialogHandler([](QDialog* shown) {
        auto* dialog = qobject_cast<RelinkBillItemDialog*>(shown);
        ASSERT_NE(dialog, nullptr);
        // Passing 15 opens the dialog in the unreasonable-prices mode.
        EXPECT_EQ(dialog->mode(), bidreview::matching::RelinkMode::UnreasonablePrices);
        // Row 2 is linked to b[2], so confirming it exchanges links with the current item b[0].
        ClickRow(*dialog->grid(), 2, true);
    });
    EXPECT_TRUE(RunRelinkBillItemDialog(nullptr, *p.data, 15, p.request()));

    // b[0] and b[2] swap their control items, and b[1] keeps y[1].
    EXPECT_EQ(p.link(u"FBFX"_s, u"QDID"_s, p.b[0]), p.y[2]);
    EXPECT_EQ(p.link(u"FBFX"_s, u"QDID"_s, p.b[2]), p.y[0]);
    EXPECT_EQ(p.link(u"FBFX"_s, u"QDID"_s, p.b[1]), p.y[1]);
    // isBHLBJ is cleared on both exchanged items.
    EXPECT_EQ(
        p.db().scalar(u"SELECT sum(isBHLBJ) FROM FBFX WHERE QDID IN (?1, ?2)"_s, {p.b[0], p.b[2]}).toInt(),
        0);
    // 90 against 300: 70 % below.
    EXPECT_DOUBLE_EQ(p.db().scalar(u"SELECT BFB FROM FBFX WHERE QDID = ?1"_s, {p.b[0]}).toDouble(), 70.0);
}

TEST(MatchingManualDialogs, RelinkDialogIgnoresTheCurrentItemAndASingleRowList)
{
    RelinkProject p;
    {
        // The current item is b[1], and row 1 is its own row, so OK does nothing and the dialog
        // stays open.
        RelinkBillItemDialog dialog(*p.data, 10, p.request(1));
        dialog.show();
        ClickRow(*dialog.grid(), 1);
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(dialog.isVisible());
    }
    {
        RelinkBillItemDialog dialog(*p.data, 10, p.request(0));
        dialog.show();
        // Filtering down to one row leaves nothing to exchange with, so OK does nothing there
        // either.
        shelltest::TypeText(dialog.filterEdit(), u"垫层"_s);
        ASSERT_EQ(dialog.grid()->gridModel()->dataRowCount(), 1);
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    // Neither dialog changed any link.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(p.link(u"FBFX"_s, u"QDID"_s, p.b[i]), p.y[i]);
}

namespace {

// A grid of three rows and three data columns beside the fixed column of row numbers.
struct FindGrid
{
    gridtest::TestDatabase data;
    // Column K is made the number column below, so it is a fixed column outside the data columns
    // A, B and C.
    gridtest::TestGrid grid{{gridtest::MakeColumn("序号", "K"), gridtest::MakeColumn("A", "A"),
                             gridtest::MakeColumn("B", "B"), gridtest::MakeColumn("C", "C")}};

    FindGrid()
    {
        FillOptions options;
        options.numberColumn = 0;
        // The cells are chosen so 土方 appears at (0,1), inside 土方开挖 at (1,2) and inside 土方回填 at
        // (2,3), which also shows that a substring match counts.
        FillGrid(*grid.view, data.db, uR"(
            SELECT 1 AS K, '土方' AS A, '砖墙' AS B, '钢筋' AS C UNION ALL
            SELECT 2, '模板', '土方开挖', '混凝土' UNION ALL
            SELECT 3, '钢筋', '脚手架', '土方回填')"_s,
                 {}, options);
    }
    QModelIndex cell(int row, int column) const { return grid.model().index(row, column); }
};

} // namespace

TEST(MatchingManualDialogs, FindWalksOneWayWithinItsScopeWithoutWrapping)
{
    FindGrid g;
    struct Case
    {
        int row, column;
        const char* text;
        FindDirection direction;
        FindScope scope;
        int foundRow, foundColumn; // -1: nothing
    };
    using enum FindDirection;
    using enum FindScope;
    // The start cell is skipped unless it is the last one in the walk, where it is the only cell
    // left and is checked. Forward walks row by row without wrapping, CurrentRow stays in the row
    // and CurrentColumn stays in the column.
    const Case cases[] = {
        {0, 1, "土方", Forward, AllCells, 1, 2},
        {1, 2, "土方", Forward, AllCells, 2, 3},
        {2, 2, "砖墙", Forward, AllCells, -1, -1}, // no wrap to the top
        {2, 3, "土方", Forward, AllCells, 2, 3},   // the last cell is the only one left
        {2, 3, "土方", Backward, AllCells, 1, 2},
        {1, 1, "钢筋", Backward, AllCells, 0, 3},   // back to the last column of the row above
        {0, 1, "钢筋", Backward, AllCells, -1, -1}, // the first cell holds no 钢筋
        {1, 0, "混凝土", Forward, AllCells, 1, 3},  // from the fixed column
        {0, 1, "钢筋", Forward, CurrentRow, 0, 3},
        {0, 3, "砖墙", Forward, CurrentRow, -1, -1}, // last column: only that cell is checked
        {0, 3, "钢筋", Forward, CurrentRow, 0, 3},
        {0, 3, "土方", Backward, CurrentRow, 0, 1},
        {0, 1, "钢筋", Forward, CurrentColumn, 2, 1},
        {2, 1, "土方", Backward, CurrentColumn, 0, 1},
        {0, 2, "", Forward, AllCells, -1, -1},       // an empty text never matches
        {0, 0, "1", Forward, CurrentColumn, -1, -1}, // the fixed column is no data column
    };
    // SCOPED_TRACE comes after the call, which is fine because it only labels the expectations
    // that follow.
    for (const Case& k : cases) {
        const QModelIndex found = FindCellText(g.grid.model(), g.cell(k.row, k.column),
                                               QString::fromUtf8(k.text), k.direction, k.scope);
        SCOPED_TRACE(testing::Message() << k.row << "," << k.column << " " << k.text);
        EXPECT_EQ(found.isValid() ? found.row() : -1, k.foundRow);
        EXPECT_EQ(found.isValid() ? found.column() : -1, k.foundColumn);
    }

    FindArea withoutB;
    // Leaving out column 2 skips 土方开挖 at (1,2), so the search from (0,1) goes on to (2,3).
    withoutB.columnSearched = [](int column) { return column != 2; };
    EXPECT_EQ(FindCellText(g.grid.model(), g.cell(0, 1), u"土方"_s, Forward, AllCells, withoutB),
              g.cell(2, 3));
    // Without a current cell the walk starts at the first data cell and checks it, so (0,1) is
    // found.
    EXPECT_EQ(FindCellText(g.grid.model(), QModelIndex(), u"土方"_s, Forward, AllCells), g.cell(0, 1));
}

TEST(MatchingManualDialogs, FindDialogMovesTheCurrentCellAndSaysWhenNothingIsLeft)
{
    FindGrid g;
    GridView& grid = *g.grid.view;
    grid.show();
    grid.setCurrentIndex(g.cell(0, 1));
    QPointer<FindInGridDialog> dialog = OpenFindInGridDialog(grid);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), u"查找"_s);
    // The dialog is not modal and stays on top, so the grid below can still be used.
    EXPECT_FALSE(dialog->isModal());
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(dialog->forwardBox()->isChecked());
    EXPECT_TRUE(dialog->allCellsButton()->isChecked());

    shelltest::TypeText(dialog->textEdit(), u"土方"_s);
    QTest::mouseClick(dialog->findButton(), Qt::LeftButton);
    // From (0,1), Find skips the current cell and lands on 土方开挖 at (1,2).
    EXPECT_EQ(grid.currentIndex(), g.cell(1, 2));

    dialog->backwardBox()->click();
    EXPECT_FALSE(dialog->forwardBox()->isChecked());
    QTest::mouseClick(dialog->findButton(), Qt::LeftButton);
    // Backward from (1,2) finds (0,1) again.
    EXPECT_EQ(grid.currentIndex(), g.cell(0, 1));

    dialog->forwardBox()->click();
    dialog->currentColumnButton()->click();
    dialog->textEdit()->setText(u"钢筋"_s);
    QTest::mouseClick(dialog->findButton(), Qt::LeftButton);
    // Forward in the current column from (0,1) finds 钢筋 at (2,1).
    EXPECT_EQ(grid.currentIndex(), g.cell(2, 1));

    dialog->currentRowButton()->click();
    // The answerer presses OK on the message box that reports nothing found.
    shelltest::ModalAnswerer answerer(QMessageBox::Ok);
    std::optional<bool> shownMeanwhile;
    QTimer watch;
    watch.setInterval(2);
    // Polls every 2 ms while a message box is the active modal widget and records, once, whether
    // the find dialog was visible at that moment.
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
        if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) && !shownMeanwhile)
            shownMeanwhile = dialog->isVisible();
    });
    watch.start();
    dialog->textEdit()->setText(u"砖墙"_s);
    // Row 2 holds no 砖墙, so findNext returns false after the message.
    EXPECT_FALSE(dialog->findNext());
    watch.stop();
    EXPECT_EQ(answerer.messages(), QStringList{u"没有找到相似资料，请重新输入查询条件！"_s});
    EXPECT_EQ(answerer.captions(), QStringList{u"提示"_s});
    // The dialog was hidden while the message showed and comes back afterwards, with the current
    // cell unchanged.
    EXPECT_EQ(shownMeanwhile, std::optional<bool>(false));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(grid.currentIndex(), g.cell(2, 1));

    EXPECT_EQ(dialog->closeButton()->text(), u"关闭(&C)"_s);
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    // Close schedules deletion, and posting the deferred deletes here lets the QPointer turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

// Renders the four dialogs over the demo project for a person to look at. Runs only when
// BIDREVIEW_SHOTS_DIR names the folder to write them to.
TEST(MatchingManualDialogs, RenderTheDialogsToPictures)
{
    const QString folder = shelltest::ShotsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "BIDREVIEW_SHOTS_DIR not set";
    // Shows the widget and processes events before grabbing, so the picture holds laid-out
    // content.
    auto save = [&folder](QWidget& widget, const QString& name) {
        widget.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(widget.grab().save(folder + u"/manual-"_s + name + u".png"_s));
    };

    // Opens the demo project.
    shelltest::ProjectHome project(true);
    const qint64 control = project.scalar(u"SELECT TBRID FROM TBR WHERE IsYSZJ = 1"_s).toLongLong();
    const qint64 bidder = project.scalar(u"SELECT min(TBRID) FROM TBR WHERE IsYSZJ = 0"_s).toLongLong();
    const auto firstOf = [&](const QString& table) {
        return project.db().query(
            u"SELECT CSID, FBID FROM %1 WHERE TBRID = ?1 ORDER BY CSID LIMIT 1"_s.arg(table), {control});
    };
    // The demo's rate measures stand for whole unit projects (no division).
    const bidreview::store::RowSet rate = firstOf(u"FLCS"_s);
    ASSERT_FALSE(rate.isEmpty());
    const qint64 rateItem = rate.value(u"CSID"_s).toLongLong();
    const bidreview::store::RowSet rateRows =
        bidreview::matching::MeasureCandidateRows(project.db(), u"FLCS"_s, bidder, 0, rateItem);
    ASSERT_FALSE(rateRows.isEmpty());
    bidreview::matching::MatchRateMeasure(project.db(), bidder, 0, rateItem,
                                          rateRows.value(u"CSID"_s).toLongLong());
    RateMeasureMatchDialog flcs(*project.data, bidder, rate.value(u"FBID"_s).toLongLong(), rateItem);
    save(flcs, u"flcs"_s);
    const bidreview::store::RowSet quantity = firstOf(u"DECS"_s);
    ASSERT_FALSE(quantity.isEmpty());
    QuantityMeasureMatchDialog decs(*project.data, bidder, quantity.value(u"FBID"_s).toLongLong(),
                                    quantity.value(u"CSID"_s).toLongLong());
    save(decs, u"decs"_s);

    const bidreview::store::RowSet item = project.db().query(
        u"SELECT b.QDID, y.ZHDJ, y.GCSL, y.FBID FROM FBFX y JOIN FBFX b ON b.DYID = y.QDID AND b.TBRID = ?1 "
        "WHERE y.TBRID = ?2 ORDER BY y.QDID LIMIT 1"_s,
        {bidder, control});
    ASSERT_FALSE(item.isEmpty());
    RelinkRequest request;
    // currentItem takes the bidder item id, and the control price and quantity come from its
    // control item.
    request.currentItem = item.value(u"QDID"_s);
    request.controlPrice = item.value(u"ZHDJ"_s).toDouble();
    request.controlQuantity = item.value(u"GCSL"_s).toDouble();
    request.listSql = uR"(
        SELECT Y.QDID, Y.XMBM, Y.XMMC, Y.ZHDJ, Y.GCSL, B.DYID, B.QDID AS TQDID, B.XMBM AS TXMBM,
               B.XMMC AS TXMMC, B.ZHDJ AS TZHDJ, B.GCSL AS TGCSL, B.XMTZ AS TXMTZ
        FROM FBFX Y LEFT JOIN FBFX B ON B.DYID = Y.QDID AND B.TBRID = ?1
        WHERE Y.TBRID = ?2 AND Y.FBID = ?3 ORDER BY Y.QDID)"_s;
    request.listParams = {bidder, control, item.value(u"FBID"_s)};
    RelinkBillItemDialog jhbh(*project.data, 10, request);
    // Row 2 is selected so the picture shows a row other than the current item chosen.
    jhbh.grid()->selectGridRow(2);
    save(jhbh, u"jhbh"_s);

    // The find dialog is parented to the relink dialog and searches its grid.
    FindInGridDialog find(*jhbh.grid(), &jhbh);
    find.textEdit()->setText(u"土方"_s);
    save(find, u"find"_s);
}
