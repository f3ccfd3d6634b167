/*
 * Covers the grid fills that build more than plain rows. FillGroupedGrid puts a header row before
 * each unit and each division, marks the flagged item, spans captions and totals the summed
 * column, and clicking a header collapses its unit. ShowFeatureSegments puts one feature segment
 * on each row. FeaturePanelPair compares two such panels, colours the differences and keeps their
 * current rows together. ShowNodeList fills a grid from pugixml nodes using attributes and a
 * computed property.
 */
#include "GridTestSupport.h"

#include "grid/FeatureSegments.h"
#include "grid/GridFill.h"
#include "grid/GridRoles.h"
#include "grid/NodeList.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::ui;
using gridtest::MakeColumn;

namespace {

// Two units with divisions; row 3 is flagged (its match flag is 0).
const char* const kItems = "create table FB (ID integer primary key, DW text, DWMC text, FB text, FBMC text, "
                           "MC text, HJ real, YS integer);"
                           "insert into FB values (1, 'A', '一号楼', 'A1', '土建', '挖土', 1.25, 1);"
                           "insert into FB values (2, 'A', '一号楼', 'A1', '土建', '回填', 2.5, 1);"
                           "insert into FB values (3, 'A', '一号楼', 'A2', '安装', '配管', 3, 0);"
                           "insert into FB values (4, 'B', '二号楼', 'B1', '土建', '挖土', 4, 1);";

// Units are grouped by DW with DWMC as caption, divisions by FB with FBMC as caption, and YS
// decides which item rows are flagged.
GroupedFillOptions ByUnitAndDivision()
{
    GroupedFillOptions options;
    options.groupKeyField = QStringLiteral("DW");
    options.groupCaptionField = QStringLiteral("DWMC");
    options.subgroupKeyField = QStringLiteral("FB");
    options.subgroupCaptionField = QStringLiteral("FBMC");
    options.flagField = QStringLiteral("YS");
    return options;
}

} // namespace

TEST(GridGrouped, HeadersMarkersSpansAndTotals)
{
    gridtest::TestDatabase data;
    data.db.executeScript(QString::fromUtf8(kItems));
    gridtest::TestGrid grid({MakeColumn("", "ID"), MakeColumn("名称", "MC"),
                             MakeColumn("合价", "HJ", 2, 0, true), MakeColumn("标记", "YS", 0)});
    FillGroupedGrid(*grid.view, data.db, QStringLiteral("select * from FB order by ID"), {},
                    ByUnitAndDivision());
    GridModel& model = grid.model();
    // A, A1, 1, 2, A2, 3, B, B1, 4, spare, total
    ASSERT_EQ(model.rowCount(), 11);
    // From the row list above, 1 marks unit headers, 2 division headers, 0 plain items and 3 the
    // flagged item (ID 3, with YS 0).
    const int kinds[] = {1, 2, 0, 0, 2, 3, 1, 2, 0};
    for (int r = 0; r < 9; ++r)
        EXPECT_EQ(model.rowInfo(r).signKind, kinds[r]) << r;
    // A header row's key is its group key, and its caption shows in the name column.
    EXPECT_EQ(model.rowKey(0), QStringLiteral("A"));
    EXPECT_EQ(model.text(0, 1), QStringLiteral("一号楼"));
    EXPECT_EQ(model.text(4, 1), QStringLiteral("安装"));
    EXPECT_EQ(model.rowKey(5), QStringLiteral("3"));
    // A header's caption spans three columns, from column 1 to the last; item rows span one
    // column.
    EXPECT_EQ(grid.view->columnSpan(0, 1), 3);
    EXPECT_EQ(grid.view->columnSpan(2, 1), 1);
    EXPECT_EQ(model.text(2, 2), QStringLiteral("1.25"));
    EXPECT_EQ(model.text(2, 3), QStringLiteral("1")); // decimals 0 show as stored in grouped grids
    EXPECT_TRUE(model.isTotalRow(10));
    // 1.25 + 2.5 + 3 + 4 = 10.75.
    EXPECT_EQ(model.text(10, 2), QStringLiteral("10.75"));
}

TEST(GridGrouped, GroupsCollapseToTheirHeader)
{
    gridtest::TestDatabase data;
    data.db.executeScript(QString::fromUtf8(kItems));
    gridtest::TestGrid grid({MakeColumn("", "ID"), MakeColumn("名称", "MC")});
    FillGroupedGrid(*grid.view, data.db, QStringLiteral("select * from FB order by ID"), {},
                    ByUnitAndDivision());
    // Each unit is one group; A covers rows 0–5 and B covers rows 6–8.
    ASSERT_EQ(grid.view->groups().size(), 2u);
    EXPECT_EQ(grid.view->groups()[0].lastRow, 5);
    EXPECT_EQ(grid.view->groups()[1].lastRow, 8);
    // The view must be sized and shown before visualRect returns a rectangle that a click can
    // reach.
    grid.view->resize(400, 400);
    grid.view->show();
    const QRect header = grid.view->visualRect(grid.model().index(0, 0));
    // Clicking the header's first cell collapses unit A and hides rows 1 to 5, while B's header at
    // row 6 stays visible.
    QTest::mouseClick(grid.view->viewport(), Qt::LeftButton, {}, header.center());
    for (int r = 1; r <= 5; ++r)
        EXPECT_TRUE(grid.view->isRowHidden(r)) << r;
    EXPECT_FALSE(grid.view->isRowHidden(6));
    EXPECT_EQ(grid.model().index(0, 0).data(GridRole::SignKind).toInt(), RowSignKind::GroupHeader);
    // setGroupCollapsed(0, false) opens the group again from code.
    grid.view->setGroupCollapsed(0, false);
    EXPECT_FALSE(grid.view->isRowHidden(3));
}

TEST(GridFeatures, SegmentsOneARow)
{
    gridtest::TestGrid grid({MakeColumn("序", ""), MakeColumn("项目特征", "")});
    ShowFeatureSegments(*grid.view, QStringLiteral(" 1.土壤类别:三类 //2.挖土深度:2m////"));
    GridModel& model = grid.model();
    ASSERT_EQ(model.rowCount(),
              4); // three segments (the last one empty), one empty row; the header is no row
    EXPECT_EQ(model.text(0, 0), QStringLiteral("1"));
    EXPECT_EQ(model.text(0, 1), QStringLiteral("1.土壤类别:三类"));
    EXPECT_EQ(model.text(2, 1), QString());
    // An empty segment still gets its row and its number.
    EXPECT_EQ(model.text(2, 0), QStringLiteral("3"));
    ShowFeatureSegments(*grid.view, QString());
    // Empty text still leaves two rows.
    EXPECT_EQ(model.rowCount(), 2);
}

TEST(GridFeatures, PanelsMarkDifferencesAndMoveTogether)
{
    gridtest::TestGrid control({MakeColumn("序", ""), MakeColumn("项目特征", "")}, "asgYSXMTZ");
    gridtest::TestGrid bidder({MakeColumn("序", ""), MakeColumn("项目特征", "")}, "asgTBXMTZ");
    // The pair links the two panels. Segments that differ or have no counterpart get the model's
    // error colour as foreground.
    FeaturePanelPair pair(*control.view, *bidder.view);
    ShowFeatureSegments(*control.view, QStringLiteral("1.三类土//2.深2m//3.外运"));
    ShowFeatureSegments(*bidder.view, QStringLiteral("1.三类土//(2)深2m"));
    const QColor error = control.model().colors().error;
    // The first segments match. The second differ only in the marker ("2." against "(2)"), and the
    // third has no counterpart on the right.
    EXPECT_NE(control.model().index(0, 1).data(Qt::ForegroundRole).value<QColor>(), error);
    EXPECT_EQ(control.model().index(1, 1).data(Qt::ForegroundRole).value<QColor>(), error);
    EXPECT_EQ(control.model().index(2, 1).data(Qt::ForegroundRole).value<QColor>(),
              error); // missing on the right
    EXPECT_EQ(bidder.model().index(1, 1).data(Qt::ForegroundRole).value<QColor>(), error);

    // Compared without enumeration markers, the second segments agree.
    pair.setNormaliser([](const QString& text) {
        return text.mid(text.indexOf(QRegularExpression(QStringLiteral("[^0-9().]"))));
    });
    EXPECT_FALSE(pair.differs(*control.view, 1));
    EXPECT_TRUE(pair.differs(*control.view, 2));

    control.view->setCurrentIndex(control.model().index(2, 1));
    EXPECT_EQ(bidder.view->currentIndex().row(), 2);
    control.view->setCurrentIndex(control.model().index(3, 1)); // the bidder panel has rows 0..2 only
    EXPECT_EQ(bidder.view->currentIndex().row(), 2);
    // Syncing works in both directions: moving the bidder panel moves the control panel too.
    bidder.view->setCurrentIndex(bidder.model().index(0, 1));
    EXPECT_EQ(control.view->currentIndex().row(), 0);
}

TEST(GridNodeList, EntriesWithAttributesAndProperties)
{
    pugi::xml_document doc;
    // SL "1-2" is not a number and shows empty. SFZY "True" ticks its cell and "0" does not.
    doc.load_string(
        R"(<QDs><QD XMBM="010101" XMMC="挖土方" SL="12.5" SFZY="True"/><QD XMBM="010102" XMMC="回填" SL="1-2" SFZY="0"/></QDs>)");
    std::vector<pugi::xml_node> entries;
    for (pugi::xml_node node : doc.child("QDs").children("QD"))
        entries.push_back(node);
    gridtest::TestGrid grid(
        {MakeColumn("序号", ""), MakeColumn("编码", "XMBM"), MakeColumn("数量", "SL", 2, 0, true),
         MakeColumn("主要", "SFZY", 0, core::ColumnEditor::Check), MakeColumn("计算", "JS", -1)});
    // The callback supplies columns that have no attribute; nullopt leaves the field to the node
    // itself. JS takes the last two characters of XMBM, so "010102" gives "02".
    const NodeProperty computed = [](const pugi::xml_node& entry,
                                     const QString& name) -> std::optional<QString> {
        if (name == QLatin1String("JS"))
            return QString::fromUtf8(entry.attribute("XMBM").value()).right(2);
        return std::nullopt;
    };
    // With the third argument true, the list ends in two spare rows and no total. With false
    // (below) it ends in one empty row and a total over the summed SL column.
    ShowNodeList(*grid.view, &entries, true, computed);
    GridModel& model = grid.model();
    ASSERT_EQ(model.rowCount(), 4); // 2 entries, 2 spare rows; the last row is no entry, so no total
    EXPECT_EQ(model.text(1, 0), QStringLiteral("2"));
    EXPECT_EQ(model.rowNode(1), entries[1]);
    EXPECT_EQ(model.text(0, 2), QStringLiteral("12.50"));
    EXPECT_EQ(model.text(1, 2), QString());
    EXPECT_TRUE(model.isChecked(0, 3));
    EXPECT_FALSE(model.isChecked(1, 3));
    EXPECT_EQ(model.text(1, 4), QStringLiteral("02"));
    EXPECT_FALSE(model.isTotalRow(3));
    ShowNodeList(*grid.view, &entries, false, computed);
    ASSERT_EQ(model.rowCount(), 4); // 2 entries, empty row, total
    EXPECT_TRUE(model.isTotalRow(3));
    // Only 12.5 counts, because "1-2" is not a number.
    EXPECT_EQ(model.text(3, 2), QStringLiteral("12.50"));

    const std::vector<pugi::xml_node> none;
    // An empty list leaves one row, and a null list pointer leaves two.
    ShowNodeList(*grid.view, &none, true);
    EXPECT_EQ(model.rowCount(), 1);
    ShowNodeList(*grid.view, nullptr, true);
    EXPECT_EQ(model.rowCount(), 2);
}
