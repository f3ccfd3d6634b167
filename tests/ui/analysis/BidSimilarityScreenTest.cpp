/*
 * Opens the similarity screen on the demo project, checks its matrix and sorted pairs, exports a
 * spreadsheet and follows one evidence row into the price comparison.
 */
#include "analysis/BidSimilarityScreen.h"
#include "AnalysisTestSupport.h"
#include "analysis/ComparisonModel.h"
#include "analysis/PriceComparisonScreen.h"
#include "analysis/SimilarityModels.h"
#include "grid/FrozenColumnsView.h"

#include <QFileInfo>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using bidreview::ui::BidSimilarityScreen;
using bidreview::ui::PriceComparisonScreen;

TEST(BidSimilarityScreen, ShowsThePairsHighestFirstAndOpensTheEvidenceInTheComparison)
{
    analysistest::AnalysisHome home;
    auto* screen = home.open<BidSimilarityScreen>(u"雷同性分析"_s);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->objectName(), u"TfrmBidSimilarity"_s);
    // The matrix is square, with one row and one column per bidder.
    const int bidders = int(screen->analysis().bidders.size());
    ASSERT_GE(bidders, 3);
    EXPECT_EQ(screen->matrix()->model()->rowCount(), bidders);
    EXPECT_EQ(screen->matrix()->model()->columnCount(), bidders);
    const auto& pairs = screen->analysis().pairs;
    // Each unordered pair appears once: six bidders give 6 × 5 / 2 = 15 pairs.
    ASSERT_EQ(pairs.size(), bidders * (bidders - 1) / 2);
    for (qsizetype i = 1; i < pairs.size(); ++i)
        EXPECT_GE(pairs[i - 1].score, pairs[i].score);
    EXPECT_TRUE(screen->weightsLabel()->text().contains(u"单价相同"_s));
    EXPECT_TRUE(screen->screensLabel()->text().contains(u"CV"_s));

    // The last pair chosen in the heat map fills the evidence; the first pair (the near copy) has
    // identical prices to show.
    screen->selectPair(pairs.last().a, pairs.last().b);
    screen->selectPair(pairs.first().a, pairs.first().b);
    ASSERT_GT(screen->evidenceModel()->rowCount(), 0);

    // The queued name has no extension; the check below expects .xlsx to be added.
    home.project.prompter.queueFiles({home.path(u"雷同"_s)});
    screen->exportSpreadsheet();
    EXPECT_TRUE(QFileInfo::exists(home.path(u"雷同.xlsx"_s)));

    // Takes the first evidence row with a control key above 0, the key later matched against the
    // comparison's current row.
    int row = -1;
    for (int r = 0; r < screen->evidenceModel()->rowCount() && row < 0; ++r)
        if (screen->evidenceModel()->evidence().at(r).controlKey > 0)
            row = r;
    ASSERT_GE(row, 0);
    const auto evidence = screen->evidenceModel()->evidence().at(row);
    screen->openEvidence(row);
    // QTRY_VERIFY keeps the event loop running until the comparison screen is current or the
    // timeout passes.
    QTRY_VERIFY(qobject_cast<PriceComparisonScreen*>(home.demo.workspace()->currentScreen()) != nullptr);
    auto* comparison = qobject_cast<PriceComparisonScreen*>(home.demo.workspace()->currentScreen());
    const int current = comparison->grid()->currentIndex().row();
    ASSERT_GE(current, 0);
    // The comparison shows the same table as the evidence, and its selected row carries the
    // evidence's control key.
    EXPECT_EQ(comparison->model()->comparison().table, evidence.table);
    EXPECT_EQ(comparison->model()->comparison().rows[current].key, evidence.controlKey);
    EXPECT_TRUE(home.messages().isEmpty()) << home.messages().join(u'\n').toStdString();
}
