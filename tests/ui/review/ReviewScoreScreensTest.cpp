#include "ReviewTestSupport.h"
#include "review/score/BenchmarkScreen.h"
#include "review/score/LowestControlPriceScreen.h"
#include "review/score/ReviewResultScreen.h"
#include "store/EvaluationParameterStore.h"
#include "workspace/ScreenCode.h"
#include "workspace/ScreenTable.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using bidreview::review::BenchmarkField;
using bidreview::ui::BenchmarkScreen;
using bidreview::ui::GridView;
using bidreview::ui::LowestControlPriceScreen;
using bidreview::ui::ReviewResultScreen;

namespace {

// The review project with round totals: control price 1,000,000, 甲 900,000, 乙 950,000 and 丙
// 1,020,000 (above the control price), opened through the workspace by screen number as the hidden
// items of the navigation would open them.
struct ScoreHome : reviewtest::ReviewHome
{
    ScoreHome()
    {
        setTotal(ids.control, 1000000);
        setTotal(ids.clean, 900000);
        setTotal(ids.changed, 950000);
        setTotal(ids.negative, 1020000);
        workspace->resize(1300, 800);
        workspace->show();
    }

    void setTotal(qint64 bidder, double total)
    {
        project.db().execute(u"UPDATE TBR SET GCZJ=?1 WHERE TBRID=?2"_s, {total, bidder});
        // A bid counts as priced once its project has a total.
        project.db().execute(u"UPDATE GCMS SET GCZJ=?1 WHERE TBRID=?2"_s, {total, bidder});
    }
    template <typename Screen> Screen* open(int number)
    {
        EXPECT_TRUE(workspace->ShowWorkspaceScreen(number));
        QCoreApplication::processEvents();
        return qobject_cast<Screen*>(workspace->currentScreen());
    }
    // The texts of the field's column for these bidders, in their order.
    QStringList cells(const GridView& grid, const QString& field, const QList<qint64>& bidders)
    {
        QStringList texts;
        for (qint64 bidder : bidders)
            texts << grid.gridModel()->text(reviewtest::RowOfKey(grid, bidder),
                                            bidreview::ui::ColumnOfField(grid, field));
        return texts;
    }
    QStringList messages() { return project.prompter.messages(); }
};

void Click(QWidget& screen, const QString& button)
{
    auto* found = screen.findChild<QPushButton*>(button);
    ASSERT_NE(found, nullptr) << button.toStdString();
    found->click();
    QCoreApplication::processEvents();
}

void Retype(QLineEdit& edit, const QString& text)
{
    edit.selectAll();
    QTest::keyClicks(&edit, text);
}

// What the user types into a cell, as the grid's editor hands it over.
void TypeIntoCell(GridView& grid, int row, const QString& field, const QString& text)
{
    const QModelIndex cell = grid.gridModel()->index(row, bidreview::ui::ColumnOfField(grid, field));
    grid.gridModel()->setData(cell, text, Qt::EditRole);
    QCoreApplication::processEvents();
}

} // namespace

// K 8 on 1,000,000 gives 920,000; 甲 below it and 丙 above the control price are rejected at
// registration, 乙 stays in review.
TEST(ReviewScoreScreens, TheLowestControlPriceIsStoredAndLimitsTheBids)
{
    ScoreHome h;
    auto* screen = h.open<LowestControlPriceScreen>(bidreview::ui::kLowestControlPriceScreen);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->objectName(), u"TfrmCalcKZJ"_s);
    EXPECT_EQ(screen->controlPriceEdit()->text(), u"1000000"_s);
    EXPECT_TRUE(screen->lowestEdit()->isReadOnly());

    Retype(*screen->kEdit(), u"8"_s);
    screen->computeButton()->click();

    EXPECT_EQ(screen->lowestEdit()->text(), u"920000"_s);
    EXPECT_EQ(h.project.scalar(u"SELECT lowestKZJ FROM PARAM"_s).toDouble(), 920000);
    EXPECT_EQ(h.project.scalar(u"SELECT K FROM PARAM"_s).toDouble(), 8);
    EXPECT_EQ(h.fblx(h.ids.clean), 3);
    EXPECT_EQ(h.fblx(h.ids.changed), 0);
    EXPECT_EQ(h.fblx(h.ids.negative), 3);
    reviewtest::SaveShot(*screen, u"lowest-control-price"_s);
    EXPECT_TRUE(h.messages().isEmpty()) << h.messages().join(u'\n').toStdString();
}

// Window 0.9-1.0 typed in the top bar (kept at once), the window check, the full part scores, one
// part score typed as "2+1.5", a bad entry refused, 乙 taken out of the average by its tick, then the
// benchmark 900,000 x 0.4 + 1,000,000 x 0.95 x 0.6 = 930,000 and the scores from it.
TEST(ReviewScoreScreens, TheBenchmarkScreenChecksTheWindowTakesScoresAndComputes)
{
    ScoreHome h;
    h.project.data->parameters().benchmarkK = 0.95;
    h.project.data->parameters().benchmarkC = 0.4;
    bidreview::store::SaveEvaluationParameters(h.project.db(), h.project.data->parameters());
    auto* screen = h.open<BenchmarkScreen>(bidreview::ui::kBenchmarkScreen);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->objectName(), u"TfrmCalcJZJ"_s);
    EXPECT_EQ(screen->field(BenchmarkField::K)->text(), u"95"_s);
    EXPECT_EQ(screen->averageEdit()->text(), QString()) << "nobody counted yet";
    EXPECT_EQ(screen->benchmarkEdit()->text(), u"570000.00"_s);
    GridView& grid = *screen->grid();
    const QList<qint64> bidders{h.ids.clean, h.ids.changed, h.ids.negative};
    EXPECT_EQ(h.cells(grid, u"ZB"_s, bidders), (QStringList{u"90.00"_s, u"95.00"_s, u"102.00"_s}));

    Retype(*screen->field(BenchmarkField::LowerBound), u"0.9"_s);
    Retype(*screen->field(BenchmarkField::UpperBound), u"1"_s);
    bidreview::core::EvaluationParameters stored;
    bidreview::store::LoadEvaluationParameters(h.project.db(), stored);
    EXPECT_EQ(stored.benchmarkLowerFactor, 0.9);
    EXPECT_EQ(stored.benchmarkUpperFactor, 1);

    Click(*screen, u"btnCheckRange"_s);
    for (const QString& field : {u"isJZJValid"_s, u"isJZJCalc"_s})
        for (qint64 bidder : bidders)
            EXPECT_EQ(reviewtest::IsTicked(grid, reviewtest::RowOfKey(grid, bidder), field),
                      bidder != h.ids.negative)
                << field.toStdString() << " " << bidder;
    Click(*screen, u"btnSetGQScore"_s);
    Click(*screen, u"btnSetZLScore"_s);
    EXPECT_EQ(h.cells(grid, u"ZLScore"_s, bidders), (QStringList{u"5.00"_s, u"5.00"_s, u"5.00"_s}));

    TypeIntoCell(grid, reviewtest::RowOfKey(grid, h.ids.changed), u"GQScore"_s, u"2+1.5"_s);
    EXPECT_EQ(h.tbr(h.ids.changed, u"GQScore"_s).toDouble(), 3.5);
    TypeIntoCell(grid, reviewtest::RowOfKey(grid, h.ids.changed), u"GQScore"_s, u"2(3)"_s);
    EXPECT_EQ(h.messages(), QStringList{u"计算式有错，请检查更正！"_s});
    EXPECT_EQ(h.tbr(h.ids.changed, u"GQScore"_s).toDouble(), 3.5);
    EXPECT_EQ(h.cells(grid, u"GQScore"_s, {h.ids.changed}), QStringList{u"3.50"_s})
        << "the stored value again";
    reviewtest::ClickTick(grid, reviewtest::RowOfKey(grid, h.ids.changed), u"isJZJCalc"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(h.tbr(h.ids.changed, u"isJZJCalc"_s).toInt(), 0);

    Click(*screen, u"btnCalcJZJ"_s);
    EXPECT_EQ(screen->averageEdit()->text(), u"900000.00"_s);
    EXPECT_EQ(screen->controlPriceEdit()->text(), u"1000000.00"_s);
    EXPECT_EQ(screen->benchmarkEdit()->text(), u"930000.00"_s);
    // 甲 below the benchmark (Q 2): 100 - 30,000 / 930,000 x 100 x 2; 乙 above it (Q 4) with 3.5 of
    // the 5 period points: 98.5 - 20,000 / 930,000 x 100 x 4.
    EXPECT_NEAR(h.tbr(h.ids.clean, u"Score"_s).toDouble(), 100 - 3000000.0 / 930000 * 2, 1e-9);
    EXPECT_NEAR(h.tbr(h.ids.changed, u"Score"_s).toDouble(), 98.5 - 2000000.0 / 930000 * 4, 1e-9);
    EXPECT_EQ(h.cells(grid, u"Score"_s, {h.ids.clean}), QStringList{u"93.55"_s});
    reviewtest::SaveShot(*screen, u"benchmark"_s);
    EXPECT_EQ(h.messages().size(), 1) << h.messages().join(u'\n').toStdString();
}

// Lowest-price page first (the project's method): a bidder rejected at the last stage is no
// candidate. The comprehensive page lists the counted bidders by score, the void one left out.
TEST(ReviewScoreScreens, TheResultScreenLabelsTheCandidatesOfEachMethod)
{
    ScoreHome h;
    h.project.db().execute(u"UPDATE TBR SET isJZJCalc=1, Score=CASE TBRID WHEN ?1 THEN 90 WHEN ?2 THEN 95"
                           " ELSE 99 END WHERE IsYSZJ=0"_s,
                           {h.ids.clean, h.ids.changed});
    h.project.db().execute(u"UPDATE TBR SET FBLX=17 WHERE TBRID=?1"_s, {h.ids.negative});
    auto* screen = h.open<ReviewResultScreen>(bidreview::ui::kReviewResultScreen);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->objectName(), u"TfrmPSJG"_s);
    EXPECT_EQ(bidreview::ui::CurrentScreenCode(), 18);
    EXPECT_FALSE(screen->pages()->tabBar()->isVisible());
    EXPECT_EQ(screen->pages()->currentIndex(), ReviewResultScreen::LowestPricePage);
    GridView& lowest = *screen->grid(ReviewResultScreen::LowestPricePage);
    EXPECT_EQ(reviewtest::ColumnTexts(lowest, u"SX"_s),
              (QStringList{u"第一中标侯选人"_s, u"第二中标侯选人"_s}));
    EXPECT_EQ(reviewtest::ColumnTexts(lowest, u"GCZJ"_s), (QStringList{u"900000.00"_s, u"950000.00"_s}));
    reviewtest::SaveShot(*screen, u"result-lowest"_s);

    h.project.db().execute(u"UPDATE TBR SET FBLX=2 WHERE TBRID=?1"_s, {h.ids.negative});
    screen->pages()->setCurrentIndex(ReviewResultScreen::ComprehensivePage);
    GridView& scored = *screen->grid(ReviewResultScreen::ComprehensivePage);
    EXPECT_EQ(reviewtest::ColumnTexts(scored, u"SX"_s),
              (QStringList{u"第一中标侯选人"_s, u"第二中标侯选人"_s}));
    EXPECT_EQ(reviewtest::ColumnTexts(scored, u"Score"_s), (QStringList{u"95.00"_s, u"90.00"_s}));
    EXPECT_TRUE(h.messages().isEmpty()) << h.messages().join(u'\n').toStdString();
}
