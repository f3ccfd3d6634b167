#include "AppFont.h"
#include "MainWindow.h"
#include "ProjectTestSupport.h"
#include "analysis/ChartAnalysisScreen.h"
#include "analysis/ChartPanel.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "review/DemoReviewWindow.h"
#include "review/ReviewGrids.h"
#include "review/ReviewPane.h"
#include "review/conformity/BillConformityScreen.h"
#include "review/conformity/ConformityItemPage.h"
#include "review/materials/MaterialSearchPanel.h"
#include "review/materials/MaterialsReviewScreen.h"

#include <QApplication>
#include <QChartView>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace bidreview::ui;

namespace {

// A 1280x720 laptop screen and a 1600x1000 desktop one, each less a taskbar and the window's title bar.
struct WindowCase
{
    QSize size;
    const char* name;
    int billRows; // bill items 清单核对 shows at once under five bidders, in the program's font
};
void PrintTo(const WindowCase& c, std::ostream* out)
{
    *out << c.name;
}

// The widget is on screen whole: shown, and inside every widget it sits in, up to the window.
::testing::AssertionResult FullyShown(const QWidget* widget)
{
    if (!widget || !widget->isVisible())
        return ::testing::AssertionFailure()
               << (widget ? widget->objectName().toStdString() : "null") << " not shown";
    for (const QWidget* outer = widget->parentWidget(); outer; outer = outer->parentWidget()) {
        const QRect placed(widget->mapTo(outer, QPoint(0, 0)), widget->size());
        if (!outer->rect().contains(placed))
            return ::testing::AssertionFailure()
                   << widget->objectName().toStdString() << " at " << placed.x() << "," << placed.y() << " "
                   << placed.width() << "x" << placed.height() << " cut by "
                   << outer->metaObject()->className() << " " << outer->width() << "x" << outer->height();
        if (outer->isWindow())
            break;
    }
    return ::testing::AssertionSuccess();
}

// Rows the grid shows whole without scrolling.
int RowsInSight(const GridView& grid)
{
    int rows = 0;
    for (int r = 0; r < grid.gridModel()->rowCount(); ++r)
        if (grid.rowViewportPosition(r) >= 0 &&
            grid.rowViewportPosition(r) + grid.rowHeight(r) <= grid.viewport()->height())
            ++rows;
    return rows;
}

// The column of that field lies inside the grid's viewport, scrolled to its start.
::testing::AssertionResult ColumnInSight(const GridView& grid, const QString& field)
{
    const int column = ColumnOfField(grid, field);
    if (column < 0 || grid.isColumnHidden(column))
        return ::testing::AssertionFailure() << field.toStdString() << " not shown";
    const int right = grid.columnViewportPosition(column) + grid.columnWidth(column);
    if (grid.horizontalScrollBar()->value() != 0 || right > grid.viewport()->width())
        return ::testing::AssertionFailure()
               << field.toStdString() << " ends at " << right << " of " << grid.viewport()->width();
    return ::testing::AssertionSuccess();
}

// Every code column (项目编码, 材料编号, ...) of the screen's shown grids is as wide as its codes.
void ExpectCodesWhole(const QWidget& screen)
{
    for (const GridView* grid : screen.findChildren<GridView*>()) {
        if (!grid->isVisible())
            continue;
        for (int c = 0; c < grid->gridModel()->columnCount(); ++c) {
            const QString caption = grid->gridModel()->column(c).Caption;
            if (grid->isColumnHidden(c) || !(caption.contains(u"编码"_s) || caption.contains(u"编号"_s)))
                continue;
            EXPECT_GE(grid->columnWidth(c), static_cast<const QAbstractItemView*>(grid)->sizeHintForColumn(c))
                << grid->objectName().toStdString() << " " << caption.toStdString();
        }
    }
}

} // namespace

// A committee member's laptop, or a desktop: the review screens, the materials screen and the charts fit
// the window without scrolling it; 清单核对 shows every bidder and a screenful of the bill (a dozen rows
// on the desktop, nine on the laptop under the program's 10-point font).
class WorkspaceScreenSize : public ::testing::TestWithParam<WindowCase>
{
};

INSTANTIATE_TEST_SUITE_P(Windows, WorkspaceScreenSize,
                         ::testing::Values(WindowCase{{1280, 650}, "laptop1280x720", 9},
                                           WindowCase{{1600, 930}, "desktop1600x1000", 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(WorkspaceScreenSize, TheScreensFitTheWindow)
{
    ApplyApplicationFont(*qApp); // the program's own font, as the user sees it
    const WindowCase& window = GetParam();
    const QString size = QString::fromLatin1(window.name);
    shelltest::ProjectHome project(true);
    reviewtest::DemoReviewWindow demo(project, shelltest::ShotsFolder(), window.size);
    ASSERT_NE(demo.workspace(), nullptr);

    auto* conformity = qobject_cast<BillConformityScreen*>(demo.open(u"商务标评审"_s, u"清单核对"_s));
    ASSERT_NE(conformity, nullptr);
    QCoreApplication::processEvents();
    demo.save(size + u"-conformity"_s);
    EXPECT_EQ(demo.window().windowTitle(), u"清单评标辅助系统 - [清单核对]"_s);
    GridView* bidders = conformity->pane()->bidderGrid();
    EXPECT_TRUE(FullyShown(bidders));
    EXPECT_GE(bidders->gridModel()->dataRowCount(), 5);
    EXPECT_EQ(RowsInSight(*bidders), bidders->gridModel()->rowCount()) << "every bidder without scrolling";
    GridView* bill = conformity->page(BillConformityScreen::BillItemsPage)->comparisonGrid();
    EXPECT_TRUE(FullyShown(bill));
    EXPECT_GE(bill->viewport()->height() / bill->verticalHeader()->defaultSectionSize(), window.billRows);
    conformity->pane()->tree()->setCurrentItem(conformity->pane()->tree()->topLevelItem(0));
    EXPECT_GE(RowsInSight(*bill), window.billRows);
    demo.save(size + u"-conformity-project"_s);
    ExpectCodesWhole(*conformity);

    auto* materials = qobject_cast<MaterialsReviewScreen*>(demo.open(u"商务标评审"_s, u"主要材料设备"_s));
    ASSERT_NE(materials, nullptr);
    QCoreApplication::processEvents();
    demo.save(size + u"-materials"_s);
    EXPECT_TRUE(FullyShown(materials->comparisonGrid()));
    EXPECT_TRUE(FullyShown(materials->searchPanel()->grid()));
    EXPECT_TRUE(ColumnInSight(*materials->searchPanel()->grid(), u"pp"_s)) << "the 匹配 buttons";
    ExpectCodesWhole(*materials);

    QWidget* measures = demo.open(u"商务标评审"_s, u"措施项目"_s);
    ASSERT_NE(measures, nullptr);
    demo.save(size + u"-measures"_s);
    ExpectCodesWhole(*measures);

    auto* charts = qobject_cast<ChartAnalysisScreen*>(demo.open(u"辅助分析"_s, u"图表分析"_s));
    ASSERT_NE(charts, nullptr);
    QCoreApplication::processEvents();
    demo.save(size + u"-charts"_s);
    for (ChartPanel* panel : {charts->totalsPanel(), charts->deviationPanel(), charts->itemPanel()}) {
        EXPECT_TRUE(FullyShown(panel->view()));
        EXPECT_TRUE(FullyShown(panel->exportButton()));
    }
}
