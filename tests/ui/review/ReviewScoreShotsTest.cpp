#include "DemoReviewWindow.h"
#include "MainWindow.h"
#include "ProjectTestSupport.h"
#include "review/score/Benchmark.h"
#include "review/score/LowestControlPrice.h"
#include "review/score/ScoreEdits.h"
#include "workspace/ProjectWorkspace.h"
#include "workspace/ScreenTable.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace bidreview;

// The screens of the result stage in the program with the demo project open, reached by their screen
// numbers (the navigation hides them): the lowest control price at K 12, the benchmark with K 95 % and
// C 40 % over a window of 0.88-0.95, and the ranking of each method. Runs only when
// BIDREVIEW_SHOTS_DIR names the folder.
TEST(ReviewScoreShots, RenderTheResultStageScreensOfTheDemoProject)
{
    const QString folder = shelltest::ShotsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "BIDREVIEW_SHOTS_DIR not set";
    shelltest::ProjectHome project(true);
    reviewtest::DemoReviewWindow demo(project, folder);
    ASSERT_NE(demo.workspace(), nullptr);
    auto show = [&](int number, const QString& name) {
        ASSERT_TRUE(demo.workspace()->ShowWorkspaceScreen(number));
        demo.save(name);
    };

    core::EvaluationParameters& params = project.data->parameters();
    review::ComputeLowestControlPrice(project.db(), params, 12);
    show(ui::kLowestControlPriceScreen, u"score-lowest-control-price"_s);

    params.benchmarkK = 0.95;
    params.benchmarkC = 0.4;
    params.benchmarkUpperFactor = 0.95;
    review::CheckBenchmarkWindow(project.db(), params);
    review::GiveFullPartScores(project.db(), params, review::PartScore::Period);
    review::GiveFullPartScores(project.db(), params, review::PartScore::Quality);
    show(ui::kBenchmarkScreen, u"score-benchmark"_s);
    show(ui::kReviewResultScreen, u"score-result-lowest-price"_s);

    params.evaluationMethod = core::EvaluationParameters::kComprehensiveMethod;
    show(ui::kBenchmarkScreen, u"score-benchmark-comprehensive"_s);
    show(ui::kReviewResultScreen, u"score-result-comprehensive"_s);
    EXPECT_TRUE(project.prompter.messages().isEmpty())
        << project.prompter.messages().join(u'\n').toStdString();
}
