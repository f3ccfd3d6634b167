/*
 * Drives the main-items tab against the demo project through its own widgets and checks the marks
 * it writes to the database. MainItemsHome builds the fixture: it takes the control price, sets
 * iszyxm to 0 on every row of FBFX, DECS and YSJG, points the project data at that price, then
 * builds a workspace and the tab and shows and activates it. The tests tick cells with real mouse
 * clicks, press the select and clear buttons, or choose tree nodes and scope buttons. They then
 * count marked rows with marked(), which always restricts the count to the control price's TBRID.
 * The picture test is skipped unless the shots folder is set.
 */
#include "ProjectTestSupport.h"
#include "grid/GridColors.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "matching/StructureTree.h"
#include "registration/MainItemsTab.h"
#include "store/RowSet.h"
#include "workspace/ProjectWorkspace.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using bidreview::ui::GridView;
using bidreview::ui::MainItemsTab;
using bidreview::ui::StructureNodeLevel;

namespace {

// The demo project with everything imported, and the tab opened on it.
struct MainItemsHome
{
    shelltest::ProjectHome project{true};
    std::unique_ptr<bidreview::ui::ProjectWorkspace> workspace;
    std::unique_ptr<MainItemsTab> tab;
    // TBRID of the control price. It stays 0 until the constructor reads it, and marked() uses it
    // to scope every count.
    qint64 control = 0;

    MainItemsHome()
    {
        control = project.scalar(u"SELECT TBRID FROM TBR WHERE IsYSZJ<>0"_s).toLongLong();
        // The tab starts from a control price without main items: the demo's own marks taken off.
        for (const QString& table : {u"FBFX"_s, u"DECS"_s, u"YSJG"_s})
            project.db().execute(u"UPDATE "_s + table + u" SET iszyxm=0"_s);
        // The data must point at this control price before the workspace and tab are built from
        // it.
        project.data->setControlPriceId(control);
        workspace = std::make_unique<bidreview::ui::ProjectWorkspace>(*project.data, project.settings);
        // The tab has no parent and is owned here. It is declared after the workspace, so it is
        // destroyed before the workspace it was built with.
        tab = std::make_unique<MainItemsTab>(
            bidreview::ui::ScreenContext{*project.data, project.settings, *workspace}, nullptr);
        // tick() clicks at a cell's visual rectangle, which is only meaningful once the tab is
        // sized and shown.
        tab->resize(1100, 640);
        tab->show();
        tab->activate();
    }

    GridView& grid(MainItemsTab::Page page) { return *tab->grid(page); }
    int rows(MainItemsTab::Page page) { return grid(page).gridModel()->dataRowCount(); }
    // The row's key, which the tests compare with QDID for bill items and CLID for materials.
    qint64 key(MainItemsTab::Page page, int row) { return grid(page).gridModel()->rowSign(row)->keyValue(); }

    // Finds the zyxm column and clicks its check box so the cell ends up in state on. The ASSERTs
    // first require that the cell is checkable and not already in that state, so the click must
    // flip it. A failed ASSERT returns only from this helper, but it still marks the test as
    // failed.
    void tick(MainItemsTab::Page page, int row, bool on)
    {
        GridModel& model = *grid(page).gridModel();
        int column = -1;
        // If several columns carry zyxm, the last one wins.
        for (int c = 0; c < model.columnCount(); ++c)
            if (model.column(c).xmlAttrName == u"zyxm"_s)
                column = c;
        ASSERT_GE(column, 0);
        ASSERT_TRUE(model.flags(model.index(row, column)) & Qt::ItemIsUserCheckable);
        ASSERT_NE(model.isChecked(row, column), on);
        // A click as the user makes it: the tick writes and may refill the grid under the mouse.
        GridView& view = grid(page);
        // The cell is scrolled into view before its rectangle is taken; otherwise the click could
        // land outside the viewport and tick nothing.
        view.scrollTo(model.index(row, column));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                          view.visualRect(model.index(row, column)).center());
    }

    // Walks the whole tree and makes each item that matches both level and key current, so the
    // last match wins. With no match, the current item is left as it was.
    void selectNode(StructureNodeLevel level, qint64 key)
    {
        QTreeWidgetItemIterator it(tab->tree());
        for (; *it; ++it)
            if (bidreview::ui::StructureNodeLevelOf(**it) == level &&
                bidreview::ui::StructureNodeKey(**it) == key)
                tab->tree()->setCurrentItem(*it);
    }

    // Counts marked rows of table under the control price. where defaults to 1=1 so the trailing
    // AND stays valid, and params bind its placeholders. For example, marked("FBFX", "QDID=?1",
    // {k}) runs SELECT count(*) FROM FBFX WHERE iszyxm<>0 AND TBRID=<control> AND QDID=?1.
    int marked(const QString& table, const QString& where = u"1=1"_s, const QVariantList& params = {})
    {
        return project.count(u"SELECT count(*) FROM "_s + table + u" WHERE iszyxm<>0 AND TBRID="_s +
                                 QString::number(control) + u" AND "_s + where,
                             params);
    }

    using GridModel = bidreview::ui::GridModel;
};

} // namespace

TEST(RegistrationMainItemsTab, OpensOnTheFirstLeafAndATickIsWrittenAtOnce)
{
    MainItemsHome h;
    // The expected first leaf is the lowest FBID in the lowest DWGCID in the lowest DXGCID of the
    // control price.
    const qint64 firstDivision =
        h.project
            .scalar(
                u"SELECT f.FBID FROM GCXM x JOIN DWGC d ON d.DXGCID=x.DXGCID JOIN FB f ON f.DWGCID=d.DWGCID "
                "WHERE x.TBRID=?1 ORDER BY x.DXGCID, d.DWGCID, f.FBID LIMIT 1"_s,
                {h.control})
            .toLongLong();
    ASSERT_NE(h.tab->tree()->currentItem(), nullptr);
    EXPECT_EQ(bidreview::ui::StructureNodeLevelOf(*h.tab->tree()->currentItem()),
              StructureNodeLevel::Division);
    EXPECT_EQ(bidreview::ui::StructureNodeKey(*h.tab->tree()->currentItem()), firstDivision);
    // The chosen node keeps the settings colour as its highlight even when the tree does not have
    // focus.
    EXPECT_EQ(h.tab->tree()->palette().color(QPalette::Inactive, QPalette::Highlight),
              bidreview::ui::ToQColor(h.project.settings.selectedNodeColor()));

    const int items = h.project.count(u"SELECT count(*) FROM FBFX WHERE FBID=?1"_s, {firstDivision});
    // At least two items are needed because row 1 is used below.
    ASSERT_GT(items, 1);
    EXPECT_EQ(h.rows(MainItemsTab::BillItemsPage), items);
    h.grid(MainItemsTab::BillItemsPage).selectGridRow(1);
    // The memo shows the item's features one segment a line.
    EXPECT_EQ(
        h.tab->featureMemo()->toPlainText(),
        h.project.scalar(u"SELECT XMTZ FROM FBFX WHERE QDID=?1"_s, {h.key(MainItemsTab::BillItemsPage, 1)})
            .toString()
            .replace(u"//"_s, u"\n"_s));

    // The count is taken straight after the click with no save step, so the tick must already be
    // in the database. A total of 1 shows that no other row was marked.
    h.tick(MainItemsTab::BillItemsPage, 1, true);
    EXPECT_EQ(h.marked(u"FBFX"_s), 1);
    EXPECT_EQ(h.marked(u"FBFX"_s, u"QDID=?1"_s, {h.key(MainItemsTab::BillItemsPage, 1)}), 1);
    h.tick(MainItemsTab::BillItemsPage, 1, false);
    EXPECT_EQ(h.marked(u"FBFX"_s), 0);
}

TEST(RegistrationMainItemsTab, SelectAllClearAllAndBlockSelectionWorkOnTheNode)
{
    MainItemsHome h;
    // The lowest-numbered unit project of the control price, chosen so its DECS rows can be
    // counted directly.
    const qint64 unit =
        h.project.scalar(u"SELECT min(DWGCID) FROM DWGC WHERE TBRID=?1"_s, {h.control}).toLongLong();
    h.selectNode(StructureNodeLevel::UnitProject, unit);
    h.tab->pages()->setCurrentIndex(MainItemsTab::MeasureItemsPage);
    const int measures = h.project.count(u"SELECT count(*) FROM DECS WHERE DWGCID=?1"_s, {unit});
    EXPECT_EQ(h.rows(MainItemsTab::MeasureItemsPage), measures);

    // Select all must mark every measure of the unit. The second count shows that all of them lie
    // inside that unit.
    h.tab->selectAllButton(MainItemsTab::MeasureItemsPage)->click();
    EXPECT_EQ(h.marked(u"DECS"_s), measures);
    EXPECT_EQ(h.marked(u"DECS"_s, u"DWGCID=?1"_s, {unit}), measures);
    h.tab->clearAllButton(MainItemsTab::MeasureItemsPage)->click();
    EXPECT_EQ(h.marked(u"DECS"_s), 0);

    h.tab->pages()->setCurrentIndex(MainItemsTab::BillItemsPage);
    GridView& bills = h.grid(MainItemsTab::BillItemsPage);
    // More than three rows are needed because rows 0, 2 and 3 form the block.
    ASSERT_GT(h.rows(MainItemsTab::BillItemsPage), 3);
    // Any row selected when the page opened is cleared, so the block holds only the three rows
    // chosen here.
    bills.selectionModel()->clearSelection();
    for (const int row : {0, 2, 3})
        bills.selectionModel()->select(bills.model()->index(row, 2),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Only the selected rows are marked, and row 1 stays unmarked: 3 marks.
    h.tab->blockSelectButton(MainItemsTab::BillItemsPage)->click();
    EXPECT_EQ(h.marked(u"FBFX"_s), 3);
    EXPECT_EQ(h.marked(u"FBFX"_s, u"QDID=?1"_s, {h.key(MainItemsTab::BillItemsPage, 2)}), 1);
    // ClearAndSelect leaves just row 2 selected. Block clear then unmarks it, leaving rows 0 and
    // 3: 3 - 1 = 2.
    bills.selectionModel()->select(bills.model()->index(2, 2),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    h.tab->blockClearButton(MainItemsTab::BillItemsPage)->click();
    EXPECT_EQ(h.marked(u"FBFX"_s), 2);
}

TEST(RegistrationMainItemsTab, TickingAMaterialMarksItsNamesakesWithinTheChosenScope)
{
    MainItemsHome h;
    h.tab->pages()->setCurrentIndex(MainItemsTab::MaterialsPage);
    ASSERT_GT(h.rows(MainItemsTab::MaterialsPage), 0);
    // The first listed material. Its BZ, single project (DXGCID) and unit project (DWGCID) define
    // the namesakes counted for each scope.
    const qint64 material = h.key(MainItemsTab::MaterialsPage, 0);
    bidreview::store::RowSet m =
        h.project.db().query(u"SELECT BZ, DXGCID, DWGCID FROM YSJG WHERE CLID=?1"_s, {material});
    // Binds BZ for the later check that no row with a different BZ is marked.
    const QVariantList same{m.value(u"BZ"_s)};
    const int whole = h.project.count(u"SELECT count(*) FROM YSJG WHERE TBRID=?1 AND BZ=?2"_s,
                                      {h.control, m.value(u"BZ"_s)});
    const int single = h.project.count(u"SELECT count(*) FROM YSJG WHERE DXGCID=?1 AND BZ=?2"_s,
                                       {m.value(u"DXGCID"_s), m.value(u"BZ"_s)});
    const int unit = h.project.count(u"SELECT count(*) FROM YSJG WHERE DWGCID=?1 AND BZ=?2"_s,
                                     {m.value(u"DWGCID"_s), m.value(u"BZ"_s)});
    // The counts must differ strictly, or the loop could not tell one scope's marking from
    // another's.
    ASSERT_GT(whole, single);
    ASSERT_GT(single, unit);

    // Scope ids 2, 1 and 0 map to unit, single and whole. Each click must reach both the live
    // parameters and the saved ones, which are read back into a fresh struct.
    for (const auto& [scope, expected] : {std::pair{2, unit}, std::pair{1, single}, std::pair{0, whole}}) {
        h.tab->scopeGroup()->button(scope)->click();
        EXPECT_EQ(h.project.data->parameters().materialMarkingScope, scope);
        bidreview::core::EvaluationParameters saved;
        bidreview::store::LoadEvaluationParameters(h.project.db(), saved);
        EXPECT_EQ(saved.materialMarkingScope, scope);

        h.tick(MainItemsTab::MaterialsPage, 0, true);
        EXPECT_EQ(h.marked(u"YSJG"_s), expected) << scope;
        EXPECT_EQ(h.marked(u"YSJG"_s, u"BZ<>?1"_s, same), 0) << scope;
        // Scope 0 is the widest. Returning to it before unticking lets the untick cover every row
        // a narrower scope marked, so the count goes back to 0.
        h.tab->scopeGroup()->button(0)->click();
        h.tick(MainItemsTab::MaterialsPage, 0, false);
        EXPECT_EQ(h.marked(u"YSJG"_s), 0) << scope;
    }
}

TEST(RegistrationMainItemsTab, KindFilterNarrowsTheListButSelectAllTakesTheWholeUnitProject)
{
    MainItemsHome h;
    h.tab->pages()->setCurrentIndex(MainItemsTab::MaterialsPage);
    // The tab opens on a division, so the current node's key is an FBID. Its DWGCID is the unit
    // project whose materials the page lists.
    const qint64 unit = h.project
                            .scalar(u"SELECT DWGCID FROM FB WHERE FBID=?1"_s,
                                    {bidreview::ui::StructureNodeKey(*h.tab->tree()->currentItem())})
                            .toLongLong();
    const int all = h.project.count(u"SELECT count(*) FROM YSJG WHERE DWGCID=?1"_s, {unit});
    const int machinery =
        h.project.count(u"SELECT count(*) FROM YSJG WHERE DWGCID=?1 AND CLBZ='C'"_s, {unit});
    ASSERT_GT(all, machinery);
    ASSERT_GT(machinery, 0);
    EXPECT_EQ(h.rows(MainItemsTab::MaterialsPage), all);

    // The kind filter narrows the list to the CLBZ='C' rows.
    h.tab->kindCombo()->setCurrentText(u"机械"_s);
    EXPECT_EQ(h.rows(MainItemsTab::MaterialsPage), machinery);
    h.tab->kindCombo()->setCurrentText(u"全部"_s);
    h.tab->searchFieldCombo()->setCurrentText(u"材料名称"_s);
    // A quote and a percent sign in the search text must leave the list empty rather than fail or
    // match every row.
    shelltest::TypeText(h.tab->searchEdit(), u"'%"_s);
    EXPECT_EQ(h.rows(MainItemsTab::MaterialsPage), 0);
    h.tab->kindCombo()->setCurrentText(u"机械"_s);

    // Both filters are still narrowing the list here. Select all must nevertheless mark all of the
    // unit's materials.
    h.tab->scopeGroup()->button(2)->click();
    h.tab->selectAllButton(MainItemsTab::MaterialsPage)->click();
    // No override cursor may be left behind once select all finishes.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(h.marked(u"YSJG"_s), all);
    EXPECT_EQ(h.marked(u"YSJG"_s, u"DWGCID=?1"_s, {unit}), all);
    h.tab->clearAllButton(MainItemsTab::MaterialsPage)->click();
    EXPECT_EQ(h.marked(u"YSJG"_s), 0);
}

// Renders the three pages for a person to look at. Runs only when BIDREVIEW_SHOTS_DIR names the folder.
TEST(RegistrationMainItemsTab, RenderThePagesToPictures)
{
    const QString folder = shelltest::ShotsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "BIDREVIEW_SHOTS_DIR not set";
    MainItemsHome h;
    auto save = [&](const QString& name) {
        // Pending paints are processed before grabbing, so the picture shows the latest state.
        QCoreApplication::processEvents();
        EXPECT_TRUE(h.tab->grab().save(folder + u"/mainitems-"_s + name + u".png"_s));
    };
    // Each page gets a tick before its shot so the pictures show a mark.
    h.tick(MainItemsTab::BillItemsPage, 0, true);
    h.grid(MainItemsTab::BillItemsPage).selectGridRow(1);
    save(u"fbfx"_s);
    h.tab->pages()->setCurrentIndex(MainItemsTab::MeasureItemsPage);
    h.tick(MainItemsTab::MeasureItemsPage, 0, true);
    save(u"decs"_s);
    h.tab->pages()->setCurrentIndex(MainItemsTab::MaterialsPage);
    h.tick(MainItemsTab::MaterialsPage, 1, true);
    save(u"ysjg"_s);
}
