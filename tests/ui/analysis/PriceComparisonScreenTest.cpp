/*
 * Opens the price comparison screen through the analysis test home and checks its comparison model
 * with QAbstractItemModelTester. It then checks the column layout and the colours of the lowest
 * and highest price in a row. Next it drives the filter boxes, the table combo, the tab pages, row
 * selection and spreadsheet export through the screen's own widgets. The filters and the table
 * combo change the same model in place, so each later check reads the rows left by the step before
 * it.
 */
#include "analysis/PriceComparisonScreen.h"
#include "AnalysisTestSupport.h"
#include "analysis/AnalysisSelection.h"
#include "analysis/ChartPanel.h"
#include "analysis/ComparisonModel.h"
#include "grid/FrozenColumnsView.h"

#include <QAbstractItemModelTester>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using bidreview::ui::ComparisonModel;
using bidreview::ui::PriceComparisonScreen;

TEST(PriceComparisonScreen, ComparesTheDemoBidsAndFiltersExportsAndKeepsTheChosenRow)
{
    analysistest::AnalysisHome home;
    auto* screen = home.open<PriceComparisonScreen>(u"报价对比"_s);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->objectName(), u"TfrmPriceCompare"_s);
    ComparisonModel* model = screen->model();
    // Warning mode reports model contract breaches without failing. The tester stays attached
    // while the filters and the table combo change the model below.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Warning);
    ASSERT_GT(model->rowCount(), 0);
    const int bidders = int(model->comparison().bidders.size());
    EXPECT_GE(bidders, 3);
    // The layout is the item columns, then one column per bidder, then five more; with
    // kItemColumns k and three bidders that makes k + 8.
    EXPECT_EQ(model->columnCount(), ComparisonModel::kItemColumns + bidders + 5);
    EXPECT_EQ(screen->grid()->frozenColumns(), ComparisonModel::kItemColumns);

    // A row with different prices has its lowest cell green and its highest red.
    bool coloured = false;
    for (int r = 0; r < model->rowCount() && !coloured; ++r) {
        const auto& row = model->comparison().rows[r];
        // A row with fewer than two prices, or with all prices equal, has no separate lowest and
        // highest cell to check.
        if (row.stats.count < 2 || row.stats.max <= row.stats.min)
            continue;
        // indexOf finds the first bidder holding the minimum; adding kItemColumns turns that
        // bidder index into a model column.
        const int low = int(row.prices.indexOf(row.stats.min));
        const int high = int(row.prices.indexOf(row.stats.max));
        EXPECT_EQ(
            model->index(r, ComparisonModel::kItemColumns + low).data(Qt::BackgroundRole).value<QColor>(),
            QColor(bidreview::analysis::kLowestPriceColor));
        EXPECT_EQ(
            model->index(r, ComparisonModel::kItemColumns + high).data(Qt::BackgroundRole).value<QColor>(),
            QColor(bidreview::analysis::kHighestPriceColor));
        EXPECT_TRUE(model->index(r, ComparisonModel::kItemColumns + low)
                        .data(Qt::ToolTipRole)
                        .toString()
                        .contains(u"偏离"_s));
        coloured = true;
    }
    EXPECT_TRUE(coloured) << "the demo has rows priced differently";

    // A CV threshold nobody reaches leaves nothing; clearing it brings the rows back.
    const int all = model->rowCount();
    screen->cvEdit()->setText(u"1000"_s);
    screen->zEdit()->setText(u"1000"_s);
    // Both boxes are set before editingFinished is emitted from only one of them, so the screen is
    // expected to read both values when it filters.
    Q_EMIT screen->cvEdit()->editingFinished();
    EXPECT_EQ(model->rowCount(), 0);
    screen->cvEdit()->clear();
    screen->zEdit()->clear();
    Q_EMIT screen->zEdit()->editingFinished();
    EXPECT_EQ(model->rowCount(), all);

    // Combo index 2 selects the Materials table, as the next line checks.
    screen->tableCombo()->setCurrentIndex(2);
    EXPECT_EQ(model->comparison().table, bidreview::analysis::ComparisonTable::Materials);
    // Page 1 holds the unlinked-bidder combo, which is expected to list every bidder.
    screen->pages()->setCurrentIndex(1);
    EXPECT_EQ(screen->unlinkedBidderCombo()->count(), bidders);

    // Selecting a row draws it and leaves it for "图表分析".
    screen->tableCombo()->setCurrentIndex(0);
    ASSERT_GT(model->rowCount(), 1);
    screen->grid()->setCurrentIndex(model->index(1, ComparisonModel::kItemColumns));
    // LastComparisonItem keeps the selected row's key after the grid's current index moves.
    ASSERT_TRUE(bidreview::ui::LastComparisonItem().has_value());
    EXPECT_EQ(bidreview::ui::LastComparisonItem()->key, model->comparison().rows[1].key);
    EXPECT_TRUE(screen->itemChart()->chart()->title().contains(model->comparison().rows[1].name));

    // The queued path has no extension; the check below expects export to write it with ".xlsx".
    home.project.prompter.queueFiles({home.path(u"对比"_s)});
    screen->exportSpreadsheet();
    EXPECT_TRUE(QFileInfo::exists(home.path(u"对比.xlsx"_s)));
    // Export must finish without showing any message; if it shows one, the messages are printed
    // with the failure.
    EXPECT_TRUE(home.messages().isEmpty()) << home.messages().join(u'\n').toStdString();
}
