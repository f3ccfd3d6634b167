#pragma once

#include "ProjectTestSupport.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "matching/StructureTree.h"
#include "review/ReviewFixture.h"
#include "review/ReviewGrids.h"
#include "workspace/ProjectWorkspace.h"

#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>

#include <gtest/gtest.h>

namespace reviewtest {

// A test home whose open project holds the small review project (control price and the bidders
// 甲 clean, 乙 changed, 丙 negative), with a workspace for the screens' context.
struct ReviewHome
{
    shelltest::ProjectHome project;
    bidreview::reviewtest::ReviewProject ids;
    std::unique_ptr<bidreview::ui::ProjectWorkspace> workspace;

    ReviewHome()
    {
        ids = bidreview::reviewtest::FillReviewProject(project.db());
        project.data->setControlPriceId(ids.control);
        workspace = std::make_unique<bidreview::ui::ProjectWorkspace>(*project.data, project.settings);
    }

    bidreview::ui::ScreenContext context() { return {*project.data, project.settings, *workspace}; }
    int fblx(qint64 bidder)
    {
        return project.count(QStringLiteral("SELECT FBLX FROM TBR WHERE TBRID=?1"), {bidder});
    }
    QVariant tbr(qint64 bidder, const QString& column)
    {
        return project.scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM TBR WHERE TBRID=?1"),
                              {bidder});
    }
};

// With BIDREVIEW_SHOTS_DIR set, the widget as the user sees it, for a look at the findings' colours.
inline void SaveShot(QWidget& widget, const QString& name)
{
    const QString folder = shelltest::ShotsFolder();
    if (folder.isEmpty())
        return;
    QCoreApplication::processEvents();
    EXPECT_TRUE(
        widget.grab().save(folder + QStringLiteral("/review-fixture-") + name + QStringLiteral(".png")));
}

inline int RowOfKey(const bidreview::ui::GridView& grid, qint64 key)
{
    for (int r = 0; r < grid.gridModel()->rowCount(); ++r)
        if (bidreview::ui::KeyOfRow(grid, r) == key)
            return r;
    return -1;
}

inline void SelectKey(bidreview::ui::GridView& grid, qint64 key)
{
    const int row = RowOfKey(grid, key);
    ASSERT_GE(row, 0) << "no row of key " << key << " in " << grid.gridName().toStdString();
    grid.selectGridRow(row);
}

// The texts of the field's column, data rows only.
inline QStringList ColumnTexts(const bidreview::ui::GridView& grid, const QString& field)
{
    QStringList texts;
    const int column = bidreview::ui::ColumnOfField(grid, field);
    for (int r = 0; column >= 0 && r < grid.gridModel()->rowCount(); ++r)
        if (grid.gridModel()->rowInfo(r).isData())
            texts << grid.gridModel()->text(r, column);
    return texts;
}

inline int RowOfText(const bidreview::ui::GridView& grid, const QString& field, const QString& text)
{
    const int column = bidreview::ui::ColumnOfField(grid, field);
    for (int r = 0; column >= 0 && r < grid.gridModel()->rowCount(); ++r)
        if (grid.gridModel()->text(r, column) == text)
            return r;
    return -1;
}

// A click on the tick of the field's column in the row, as the user makes it.
inline void ClickTick(bidreview::ui::GridView& grid, int row, const QString& field)
{
    const int column = bidreview::ui::ColumnOfField(grid, field);
    ASSERT_GE(column, 0) << field.toStdString();
    const QModelIndex cell = grid.gridModel()->index(row, column);
    grid.scrollTo(cell);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
    QCoreApplication::processEvents();
}

inline bool IsTicked(const bidreview::ui::GridView& grid, int row, const QString& field)
{
    return grid.gridModel()->isChecked(row, bidreview::ui::ColumnOfField(grid, field));
}

// The foreground the grid draws the cell with.
inline QColor CellColor(const bidreview::ui::GridView& grid, int row, const QString& field)
{
    const QModelIndex cell = grid.gridModel()->index(row, bidreview::ui::ColumnOfField(grid, field));
    return grid.gridModel()->data(cell, Qt::ForegroundRole).value<QColor>();
}

inline void SelectNode(QTreeWidget& tree, bidreview::ui::StructureNodeLevel level, qint64 key = -1)
{
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if (bidreview::ui::StructureNodeLevelOf(**it) == level &&
            (key < 0 || bidreview::ui::StructureNodeKey(**it) == key)) {
            tree.setCurrentItem(*it);
            return;
        }
    FAIL() << "no such node";
}

} // namespace reviewtest
