/*
 * Tests the grid view and its helpers: header clicks that toggle whether a column can be edited,
 * column widths fitted to the viewport, alignment and band colours, Enter navigation, cell
 * editors, row removal, lookups in the grid-select helpers, and loading and saving every grid
 * layout of a screen through one layout file. FillThree fills a grid with three rows whose keys
 * differ in letter case, TestScreen finds grids by object name the way screens do, and
 * WriteLayouts writes the layout file the screen tests load. In the screen tests the screen lives
 * in an inner block, so its grids are gone before the file is read back or a second screen is
 * built.
 */
#include "GridTestSupport.h"

#include "core/GridLayoutFile.h"
#include "core/GridLayoutStore.h"
#include "grid/GridFill.h"
#include "grid/GridSelect.h"
#include "grid/ScreenLayouts.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::ui;
using gridtest::MakeColumn;

namespace {

// The keys are 'a1', 'A2' and 'a3' on purpose: the lookup tests search with a different case than
// the one stored.
void FillThree(GridView& grid, gridtest::TestDatabase& data)
{
    data.db.executeScript(
        QStringLiteral("create table T (ID text, MC text, SL real, DJ real);"
                       "insert into T values ('a1', '甲', 1, 2), ('A2', '乙', 3, 4), ('a3', '丙', 5, 6);"));
    FillGrid(grid, data.db, QStringLiteral("select * from T"));
}

// A screen with grids, as later screens build them.
struct TestScreen
{
    // Each grid is added as a child of widget, so findChild below locates it by the name given
    // here.
    explicit TestScreen(const QStringList& grids)
    {
        auto* layout = new QVBoxLayout(&widget);
        for (const QString& name : grids)
            layout->addWidget(new GridView(name));
    }
    // Dereferences the findChild result without a check, so ask only for names passed to the
    // constructor.
    GridView& grid(const QString& name) { return *widget.findChild<GridView*>(name); }
    QWidget widget;
};

// Collects the layouts in one file object, writes it as GridInfo.xml inside dir and returns that
// path for the load and save calls.
QString WriteLayouts(const QTemporaryDir& dir, const std::vector<core::GridLayout>& layouts)
{
    core::GridLayoutFile file;
    for (const core::GridLayout& layout : layouts)
        file.setLayout(layout);
    const QString path = dir.filePath(QStringLiteral("GridInfo.xml"));
    file.write(path);
    return path;
}

} // namespace

TEST(GridView, HeaderClickTogglesCanEdit)
{
    gridtest::TestDatabase data;
    gridtest::TestGrid grid(
        {MakeColumn("编号", "ID"), MakeColumn("名称", "MC"), MakeColumn("数量", "SL", 2)});
    FillThree(*grid.view, data);
    grid.view->resize(500, 300);
    grid.view->show();
    QHeaderView* header = grid.view->horizontalHeader();
    // Ten pixels into section 1 at half the header's height, which lands inside the second
    // column's header.
    const QPoint second(header->sectionViewportPosition(1) + 10, header->height() / 2);
    EXPECT_TRUE(grid.model().column(1).CanEdit);
    EXPECT_TRUE(grid.model().flags(grid.model().index(0, 1)) & Qt::ItemIsEditable);
    // One click turns CanEdit off for column 1: the cell loses the editable flag, takes the
    // read-only text colour and the current layout records the change.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, second);
    EXPECT_FALSE(grid.model().column(1).CanEdit);
    EXPECT_FALSE(grid.model().flags(grid.model().index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_EQ(grid.model().index(0, 1).data(Qt::ForegroundRole).value<QColor>(),
              grid.model().colors().readOnlyText);
    EXPECT_FALSE(grid.view->currentLayout().columns[1].CanEdit); // saved with the layout
    // A second click on the same header turns CanEdit back on, so the header works as a toggle.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, second);
    EXPECT_TRUE(grid.model().column(1).CanEdit);
}

TEST(GridView, ResizedColumnsGoIntoTheLayout)
{
    gridtest::TestGrid grid({MakeColumn("编号", "ID"), MakeColumn("名称", "MC")});
    // Dragging a section and calling resizeSection both reach the model's column width and the
    // layout that gets saved.
    grid.view->horizontalHeader()->resizeSection(1, 234);
    EXPECT_EQ(grid.model().column(1).ColWidth, 234);
    EXPECT_EQ(grid.view->currentLayout().columns[1].ColWidth, 234);
}

namespace {

// Sums the widths of the visible columns, which the wide-grid test compares with the viewport
// width.
int ShownWidth(const GridView& grid)
{
    int width = 0;
    for (int c = 0; c < grid.gridModel()->columnCount(); ++c)
        if (!grid.isColumnHidden(c))
            width += grid.columnWidth(c);
    return width;
}

} // namespace

// ID and MC keep the default width of 90 and the tick column is set to 60. In a wider viewport the
// gap goes to the last text column, so column 1 gets room − 90 − 60, while the saved layout keeps
// 90.
TEST(GridView, AWideGridHasNoEmptyStripAndKeepsTheChosenWidths)
{
    auto tick = MakeColumn("选择", "XZ", -1, core::ColumnEditor::Check);
    tick.ColWidth = 60;
    gridtest::TestGrid grid({MakeColumn("编号", "ID"), MakeColumn("名称", "MC"), tick});
    grid.view->resize(600, 200);
    grid.view->show();
    const int room = grid.view->viewport()->width();
    EXPECT_EQ(ShownWidth(*grid.view), room);
    EXPECT_EQ(grid.view->columnWidth(1), room - 90 - 60)
        << "the last text column takes the room, not the tick";
    EXPECT_EQ(grid.view->currentLayout().columns[1].ColWidth, 90);

    // The stretch field "id" matches the column whose field is "ID", which shows the match ignores
    // case. Column 0 then takes the spare room and column 1 falls back to its chosen 90.
    grid.view->setStretchField(QStringLiteral("id"));
    EXPECT_EQ(grid.view->columnWidth(0), room - 90 - 60);
    EXPECT_EQ(grid.view->columnWidth(1), 90);
}

TEST(GridView, ButtonColumnsStayInSightWhenTheGridIsNarrow)
{
    // Chosen widths 90 + 300 + 90 + 70 = 550 do not fit a 400-wide grid, so columns must give up
    // width.
    auto name = MakeColumn("名称", "MC");
    name.ColWidth = 300;
    auto action = MakeColumn("删除工程", "SC", -1, core::ColumnEditor::Button);
    action.ColWidth = 70;
    gridtest::TestGrid grid({MakeColumn("编号", "ID"), name, MakeColumn("金额", "JE", 2), action});
    grid.view->resize(400, 200);
    grid.view->show();
    const int room = grid.view->viewport()->width();
    // The button column ends inside the viewport and keeps its 70, so the text columns shrink
    // instead and the 300-wide name gives up the most.
    EXPECT_LE(grid.view->columnViewportPosition(3) + grid.view->columnWidth(3), room);
    EXPECT_EQ(grid.view->columnWidth(3), 70);
    EXPECT_GT(grid.view->columnWidth(1), grid.view->columnWidth(2)) << "the widest column gives up most";
    // Shrinking to fit changes only the shown widths; the layout still holds the chosen 300.
    EXPECT_EQ(grid.view->currentLayout().columns[1].ColWidth, 300);

    // Room again: the chosen widths come back, the rest goes to the last text column.
    grid.view->resize(800, 200);
    EXPECT_EQ(grid.view->columnWidth(1), 300);
    // In an 800-wide grid the name gets its 300 back and column 2, the last text column, takes the
    // room left after 90, 300 and 70.
    EXPECT_EQ(grid.view->columnWidth(2), grid.view->viewport()->width() - 90 - 300 - 70);
}

TEST(GridView, AlignmentAndColours)
{
    auto right = MakeColumn("数量", "SL", 2);
    right.Alignment = core::ColumnAlignment::Right;
    right.CanEdit = false;
    gridtest::TestDatabase data;
    gridtest::TestGrid grid({MakeColumn("编号", "ID"), MakeColumn("名称", "MC"), right});
    FillThree(*grid.view, data);
    GridModel& model = grid.model();
    const auto alignment = [&](int c) {
        return model.index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    // With no alignment set, column 0 is centred and other text columns are left-aligned; headers
    // are centred even over a right-aligned column.
    EXPECT_EQ(alignment(0), Qt::AlignCenter);
    EXPECT_EQ(alignment(1), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(alignment(2), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignCenter);
    EXPECT_EQ(model.index(0, 2).data(Qt::ForegroundRole).value<QColor>(), model.colors().readOnlyText);
    // Rows alternate band colours: row 0 takes the primary band and row 1 the secondary.
    EXPECT_EQ(model.index(0, 1).data(Qt::BackgroundRole).value<QColor>(), model.colors().primaryBand);
    EXPECT_EQ(model.index(1, 1).data(Qt::BackgroundRole).value<QColor>(), model.colors().secondaryBand);

    grid.view->setMarkerKindColors(true);
    // With marker colours on, row 1's background becomes this fixed colour in place of its band.
    EXPECT_EQ(model.index(1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(0xE0, 0xC4, 0xEC));
}

TEST(GridView, EnterMovesToTheNextEditableCell)
{
    auto fixed = MakeColumn("名称", "MC");
    fixed.CanEdit = false;
    // Bound to MC like the read-only column, but as a button editor with CanEdit off.
    auto button = MakeColumn("操作", "MC", -1, core::ColumnEditor::Button);
    button.CanEdit = false;
    gridtest::TestDatabase data;
    gridtest::TestGrid grid(
        {MakeColumn("编号", "ID"), fixed, MakeColumn("数量", "SL", 2), button, MakeColumn("单价", "DJ", 2)});
    FillThree(*grid.view, data);
    // Enter navigation is off unless switched on here.
    grid.view->setEnterNavigation(true);
    grid.view->resize(600, 300);
    grid.view->show();
    grid.view->setCurrentIndex(grid.model().index(0, 2));
    const auto press = [&] { QTest::keyClick(grid.view.get(), Qt::Key_Return); };
    press();
    // Column 1 is skipped on the way back to the start of a row because it is read-only, yet
    // column 3 is reached although its CanEdit is false.
    EXPECT_EQ(grid.view->currentIndex(), grid.model().index(0, 3)); // buttons count as editable
    press();
    EXPECT_EQ(grid.view->currentIndex(), grid.model().index(0, 4));
    press();
    // From the last column, Enter wraps to column 0 of the next row, which is editable by default.
    EXPECT_EQ(grid.view->currentIndex(), grid.model().index(1, 0));
    grid.view->setCurrentIndex(grid.model().index(2, 4));
    press();
    EXPECT_EQ(grid.view->currentIndex(), grid.model().index(2, 4)); // the last row goes nowhere
}

TEST(GridView, FillingEndsAnEditAndKeepsWhatWasTyped)
{
    gridtest::TestDatabase data;
    gridtest::TestGrid grid({MakeColumn("编号", "ID"), MakeColumn("名称", "MC")});
    FillThree(*grid.view, data);
    grid.view->resize(400, 300);
    grid.view->show();
    QString typed;
    // The slot reads the model when cellEdited fires, which shows the typed text had reached the
    // model by then.
    QObject::connect(grid.view.get(), &GridView::cellEdited, grid.view.get(),
                     [&](int row, int column) { typed = grid.model().text(row, column); });
    const QModelIndex cell = grid.model().index(1, 1);
    grid.view->setCurrentIndex(cell);
    grid.view->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(grid.view->indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("乙方"));
    // Refilling while the editor is open commits the typed text first, then closes the editor, so
    // no index widget is left on the cell.
    FillGrid(*grid.view, data.db, QStringLiteral("select * from T"));
    EXPECT_EQ(typed, QStringLiteral("乙方"));
    EXPECT_EQ(grid.view->indexWidget(grid.model().index(1, 1)), nullptr);
}

TEST(GridView, DropDownAndMemoEditors)
{
    gridtest::TestDatabase data;
    // Both editor columns are bound to MC, so the combo starts with the stored name and the memo
    // shows the same text.
    gridtest::TestGrid grid({MakeColumn("编号", "ID"),
                             MakeColumn("类型", "MC", -1, core::ColumnEditor::Combo),
                             MakeColumn("备注", "MC", -1, core::ColumnEditor::Memo)});
    FillThree(*grid.view, data);
    grid.view->setComboItems(1, {QStringLiteral("交易中心"), QStringLiteral("招标代理")});
    grid.view->resize(400, 300);
    grid.view->show();
    const QModelIndex kind = grid.model().index(0, 1);
    grid.view->edit(kind);
    auto* combo = qobject_cast<QComboBox*>(grid.view->indexWidget(kind));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->maxVisibleItems(), 30);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("招标代理"));
    // Row 0 stores 甲, which is not among the two items, and the combo shows it rather than
    // replacing it with the first item.
    EXPECT_EQ(combo->currentText(), QStringLiteral("甲")); // a stored value outside the list is kept
    combo->setCurrentIndex(combo->findText(QStringLiteral("招标代理")));
    // finishEditing commits the combo's choice into the model without a click elsewhere.
    grid.view->finishEditing();
    EXPECT_EQ(grid.model().text(0, 1), QStringLiteral("招标代理"));

    const QModelIndex memo = grid.model().index(1, 2);
    grid.view->setCurrentIndex(memo);
    grid.view->edit(memo);
    // A memo column opens a multi-line plain-text editor, not a line edit.
    EXPECT_NE(qobject_cast<QPlainTextEdit*>(grid.view->indexWidget(memo)), nullptr);
}

TEST(GridView, RowsCanBeRemoved)
{
    gridtest::TestDatabase data;
    gridtest::TestGrid grid({MakeColumn("编号", "ID"), MakeColumn("名称", "MC")});
    FillThree(*grid.view, data);
    // Removing row 1 drops 'A2', so the row that held 'a3' moves up with both its key and its
    // text.
    EXPECT_TRUE(grid.model().removeRows(1, 1));
    EXPECT_EQ(grid.model().rowCount(), 2);
    EXPECT_EQ(grid.model().rowKey(1), QStringLiteral("a3"));
    EXPECT_EQ(grid.model().text(1, 1), QStringLiteral("丙"));
    // A range that runs past the last row is refused with false.
    EXPECT_FALSE(grid.model().removeRows(1, 5));
}

TEST(GridSelect, FindColumnByIdTakesTheLastShownMatch)
{
    // The hidden column's ColID "je" would match, but hidden columns are not considered.
    auto hidden = MakeColumn("名称", "MC");
    hidden.ColID = QStringLiteral("je");
    hidden.Showed = false;
    auto first = MakeColumn("金额", "JE");
    auto second = MakeColumn("金额2", "JE2");
    second.ColID = QStringLiteral("JE");
    gridtest::TestGrid grid({MakeColumn("编号", "ID"), first, second, hidden});
    // The search ignores case and both JE and JE2, the latter given ColID "JE", match; in visual
    // order 0,1,2 the last match shown is logical column 2.
    EXPECT_EQ(FindColumnById(*grid.view, QStringLiteral("je")), 2);
    grid.view->horizontalHeader()->moveSection(2, 1); // shown before column 1 now
    // After the move the visual order is 0,2,1,3, so the last match shown is logical column 1; the
    // result is a logical index, not a visual position.
    EXPECT_EQ(FindColumnById(*grid.view, QStringLiteral("JE")), 1);
    EXPECT_EQ(FindColumnById(*grid.view, QStringLiteral("nope")), -1);
}

TEST(GridSelect, RowsByKeyAndFirstLeaf)
{
    gridtest::TestDatabase data;
    gridtest::TestGrid grid({MakeColumn("编号", "ID"), MakeColumn("名称", "MC")});
    FillThree(*grid.view, data);
    // "a2" selects the row stored as 'A2', and "A3" selects 'a3', so both select helpers ignore
    // case.
    EXPECT_TRUE(SelectRowByKey(*grid.view, QStringLiteral("a2")));
    EXPECT_EQ(grid.view->currentRow(), 1);
    EXPECT_TRUE(SelectGridRowByKey(*grid.view, QStringLiteral("A3")));
    EXPECT_EQ(grid.view->currentRow(), 2);
    EXPECT_FALSE(SelectRowByKey(*grid.view, QStringLiteral("b9")));
    // After the row markers are cleared, SelectRowByKey no longer finds even a key that is
    // present.
    ClearRowMarkers(*grid.view);
    EXPECT_FALSE(SelectRowByKey(*grid.view, QStringLiteral("a1")));

    QTreeWidget tree;
    auto* root = new QTreeWidgetItem(&tree, {QStringLiteral("工程")});
    auto* unit = new QTreeWidgetItem(root, {QStringLiteral("单项")});
    new QTreeWidgetItem(unit, {QStringLiteral("单位")});
    new QTreeWidgetItem(root, {QStringLiteral("单项2")});
    // The walk goes down through the first child at each level, 工程 → 单项 → 单位, and stops at the
    // first item with no children, ahead of the sibling 单项2.
    SelectFirstLeaf(tree);
    EXPECT_EQ(tree.currentItem()->text(0), QStringLiteral("单位"));
}

TEST(GridScreenLayouts, LoadAndSaveEveryGridOfAScreen)
{
    QTemporaryDir dir;
    // A hidden column is in the file, so the test checks that hiddenness survives both a load and
    // a save.
    auto hidden = MakeColumn("备注", "BZ");
    hidden.Showed = false;
    const QString path = WriteLayouts(
        dir, {{QStringLiteral("asgA"), {MakeColumn("编号", "ID"), MakeColumn("名称", "MC"), hidden}},
              {QStringLiteral("asgOther"), {MakeColumn("X", "X")}}});
    {
        // asgA is in the file and asgNew is not, while asgOther is in the file but on no grid of
        // this screen.
        TestScreen screen({QStringLiteral("asgA"), QStringLiteral("asgNew")});
        QString error;
        ASSERT_TRUE(LoadGridLayouts(screen.widget, path, &error)) << error.toStdString();
        GridView& a = screen.grid(QStringLiteral("asgA"));
        EXPECT_EQ(a.gridModel()->columnCount(), 3);
        EXPECT_EQ(a.gridModel()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                  QStringLiteral("名称"));
        EXPECT_TRUE(a.isColumnHidden(2));
        // The loaded column keeps the default width of 90 because the viewport is not shown yet,
        // so no fitting has run.
        EXPECT_EQ(a.columnWidth(1), 90);
        // A grid with no data still holds one row.
        EXPECT_EQ(a.gridModel()->rowCount(), 1);
        // asgNew, missing from the file, gets a single column.
        EXPECT_EQ(screen.grid(QStringLiteral("asgNew")).gridModel()->columnCount(), 1);
        // The resize lands in the layout, which is what the save writes.
        a.horizontalHeader()->resizeSection(1, 150);
        ASSERT_TRUE(SaveGridLayouts(screen.widget, path));
    }
    // Read back after the screen is destroyed, by name, in the order given.
    const auto saved = core::LoadGridLayouts(
        path, {QStringLiteral("asgA"), QStringLiteral("asgOther"), QStringLiteral("asgNew")});
    EXPECT_EQ(saved[0].columns[1].ColWidth, 150);
    EXPECT_FALSE(saved[0].columns[2].Showed);
    // asgOther belongs to no grid on the screen, yet the save keeps its one column in the file.
    EXPECT_EQ(saved[1].columns.size(), 1u);
    EXPECT_EQ(saved[2].columns.size(), 1u); // the new grid's single empty column
}

TEST(GridScreenLayouts, TwoScreensShareAGridByName)
{
    QTemporaryDir dir;
    const QString path = WriteLayouts(
        dir, {{QStringLiteral("asgYSXMTZ"), {MakeColumn("序", ""), MakeColumn("项目特征", "")}}});
    {
        // The first screen loads, widens column 1 to 321 and saves; the second builds its own grid
        // of the same name and reads that width back, because layouts are stored by grid name, not
        // per screen.
        TestScreen first({QStringLiteral("asgYSXMTZ")});
        ASSERT_TRUE(LoadGridLayouts(first.widget, path));
        first.grid(QStringLiteral("asgYSXMTZ")).horizontalHeader()->resizeSection(1, 321);
        SaveGridLayouts(first.widget, path);
    }
    TestScreen second({QStringLiteral("asgYSXMTZ")});
    ASSERT_TRUE(LoadGridLayouts(second.widget, path));
    EXPECT_EQ(second.grid(QStringLiteral("asgYSXMTZ")).columnWidth(1), 321);
}

TEST(GridScreenLayouts, AFailedLoadReportsAndDoesNotOverwriteTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("GridInfo.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // IsSum holds "x", which cannot be read as a bool, so loading this file fails.
    file.write("<GridInfo><Grid "
               "GridName=\"asgA\"><Col><Caption>A</Caption><IsSum>x</IsSum></Col></Grid></GridInfo>");
    file.close();
    // The file's bytes before loading, kept to compare with after the save.
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    TestScreen screen({QStringLiteral("asgA")});
    QString error;
    EXPECT_FALSE(LoadGridLayouts(screen.widget, path, &error));
    EXPECT_EQ(error, QStringLiteral("Cannot convert value to bool"));
    // The failed load leaves the grid with its single starting column.
    EXPECT_EQ(screen.grid(QStringLiteral("asgA")).gridModel()->columnCount(), 1);
    // The save reports success but leaves the file byte for byte as it was, so a failed load never
    // leads to overwriting a file that could not be read.
    EXPECT_TRUE(SaveGridLayouts(screen.widget, path));
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);

    // A missing file also fails and fills in an error text.
    EXPECT_FALSE(LoadGridLayouts(screen.widget, dir.filePath(QStringLiteral("missing.xml")), &error));
    EXPECT_FALSE(error.isEmpty());
}

// A splitter the user dragged comes back where it was on the screen's next opening; one never dragged
// is left to the screen.
TEST(GridScreenLayouts, SplittersTheUserDraggedAreRemembered)
{
    QTemporaryDir dir;
    const QString path = WriteLayouts(dir, {{QStringLiteral("asgA"), {MakeColumn("编号", "ID")}}});
    // Two splitters with two panes each; only dragged is moved, while left shows that a splitter
    // never moved stays the screen's business.
    struct Screen
    {
        QWidget widget;
        QSplitter* dragged = new QSplitter(Qt::Vertical, &widget);
        QSplitter* left = new QSplitter(Qt::Horizontal, &widget);
        Screen()
        {
            // The screen's object name is set before loading and saving.
            widget.setObjectName(QStringLiteral("TfrmTest"));
            for (QSplitter* splitter : {dragged, left}) {
                new QWidget(splitter);
                new QWidget(splitter);
                splitter->resize(400, 400);
            }
        }
    };
    QList<int> chosen;
    {
        Screen screen;
        ASSERT_TRUE(LoadGridLayouts(screen.widget, path));
        // Right after loading, a splitter not stored in the file is not marked as sized by the
        // user.
        EXPECT_FALSE(IsUserSized(*screen.dragged));
        screen.dragged->setSizes({300, 96});
        // Sizes are read back after setSizes because the splitter may adjust the requested 300 and
        // 96, and the test expects whatever it actually applied.
        chosen = screen.dragged->sizes();
        // setSizes alone does not emit splitterMoved, so the test emits it to stand for a drag;
        // this emission marks the splitter as sized by the user.
        Q_EMIT screen.dragged->splitterMoved(300, 1);
        EXPECT_TRUE(IsUserSized(*screen.dragged));
        ASSERT_TRUE(SaveGridLayouts(screen.widget, path));
    }
    Screen again;
    ASSERT_TRUE(LoadGridLayouts(again.widget, path));
    EXPECT_TRUE(IsUserSized(*again.dragged));
    // The splitter of the new screen comes back with exactly the sizes that were saved.
    EXPECT_EQ(again.dragged->sizes(), chosen);
    EXPECT_FALSE(IsUserSized(*again.left));
}
