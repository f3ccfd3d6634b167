/*
 * Tests for the project workspace: which navigation items each evaluation method shows, how
 * clicked items make, reuse or fail to make screens, and how the overview screen applies
 * parameters and asks about unapplied edits. OpenProject creates and opens a project and loads its
 * settings, and each test builds a ProjectWorkspace on that data. CountingScreens and
 * MissingScreen change the global ScreenRegistry for one test and restore it in their destructors,
 * so a test must declare them before the workspace. Prompts go through the home's prompter, and
 * tests queue its answers before the click that asks.
 */
#include "ParamNames.h"
#include "ShellTestSupport.h"
#include "core/EvaluationParameters.h"
#include "core/SysConfig.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/EvaluationParameterStore.h"
#include "store/ProjectLifecycle.h"
#include "workspace/NavigationBar.h"
#include "workspace/ProjectOverviewScreen.h"
#include "workspace/ProjectWorkspace.h"
#include "workspace/ScreenCode.h"
#include "workspace/ScreenRegistry.h"
#include "workspace/ScreenTable.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>
#include <stdexcept>

using namespace Qt::StringLiterals;
using bidreview::ui::NavigationBar;
using bidreview::ui::ProjectWorkspace;
using bidreview::ui::ScreenRegistry;

namespace {

// A home with one open project of the given method.
struct OpenProject : shelltest::Home
{
    // Created only after the project is open; the workspace holds it by reference, and the fixture
    // is declared before the workspace, so it outlives the workspace.
    std::unique_ptr<bidreview::core::SysConfig> settings;

    // The method is stored with the project and picks the navigation headers; the
    // LowestPriceMethod case passes 0 and the ComprehensiveMethod case passes 1.
    explicit OpenProject(int method = 0)
    {
        bidreview::store::ProjectInput input;
        input.name = u"测试工程"_s;
        input.number = u"10000"_s;
        input.method = method;
        // Constructors cannot use the fatal ASSERT macros, so a failed create or open is recorded
        // and construction continues.
        const qint64 id = bidreview::store::CreateProject(*data, input);
        EXPECT_GT(id, 0);
        EXPECT_TRUE(bidreview::store::OpenProject(*data, id));
        settings = std::make_unique<bidreview::core::SysConfig>(home.settingsPath());
    }
};

// Screens that count how often they were made, registered for the test's lifetime.
struct CountingScreens
{
    // Parallel lists: saved[i] is the factory numbers[i] had before, which may be empty.
    QList<int> numbers;
    QList<bidreview::ui::ScreenFactory> saved;
    int made = 0;

    explicit CountingScreens(QList<int> screenNumbers) : numbers(std::move(screenNumbers))
    {
        // All old factories are saved before any is replaced, so a number listed twice still
        // restores its real factory, not a counting one.
        for (int number : numbers)
            saved << ScreenRegistry::instance().factory(number);
        for (int number : numbers)
            ScreenRegistry::instance().add(number,
                                           [this, number](bidreview::ui::ScreenContext&, QWidget* host) {
                                               ++made;
                                               auto* screen = new QLabel(u"screen %1"_s.arg(number), host);
                                               // The workspace takes its title from the screen's
                                               // window title, which lets tests check "画面N".
                                               screen->setWindowTitle(u"画面%1"_s.arg(number));
                                               return screen;
                                           });
    }
    ~CountingScreens()
    {
        for (int i = 0; i < numbers.size(); ++i) {
            // An empty saved factory means the number had no screen, so it is removed rather than
            // left pointing at a destroyed counter.
            if (saved.at(i))
                ScreenRegistry::instance().add(numbers.at(i), saved.at(i));
            else
                ScreenRegistry::instance().remove(numbers.at(i));
        }
    }
};

// A screen taken out of the registry for the test's lifetime, as one not written yet.
struct MissingScreen
{
    int number;
    bidreview::ui::ScreenFactory saved;

    // The factory is read before removal so the destructor can put it back; a number that had none
    // stays removed.
    explicit MissingScreen(int screenNumber)
        : number(screenNumber), saved(ScreenRegistry::instance().factory(screenNumber))
    {
        ScreenRegistry::instance().remove(number);
    }
    ~MissingScreen()
    {
        if (saved)
            ScreenRegistry::instance().add(number, saved);
    }
};

// A hidden header yields an empty list whatever its items; otherwise the visible captions come in
// bar order.
QStringList VisibleCaptions(const NavigationBar& bar, int header)
{
    QStringList captions;
    if (!bar.isHeaderVisible(header))
        return captions;
    for (int i = 0; i < bar.itemCount(header); ++i)
        if (bar.isItemVisible(header, i))
            captions << bar.itemCaption(header, i);
    return captions;
}

QStringList VisibleHeaders(const NavigationBar& bar)
{
    QStringList headers;
    for (int h = 0; h < bar.headerCount(); ++h)
        if (bar.isHeaderVisible(h))
            headers << bar.headerCaption(h);
    return headers;
}

// Clicks the item as a user does: on its row in the open header's list.
void ClickItem(ProjectWorkspace& workspace, int header, int item)
{
    NavigationBar* bar = workspace.navigationBar();
    // Opening the header first lays out its list, without which itemRect may not describe a
    // clickable row.
    bar->setActiveHeader(header);
    const QRect rect = bar->itemRect(header, item);
    // These ASSERTs end only this helper; the calling test goes on, and its later expectations
    // fail instead.
    ASSERT_TRUE(rect.isValid());
    // The click goes to the child widget under the row's centre, with the point mapped into that
    // child, as a real mouse click would be delivered.
    QWidget* target = bar->childAt(rect.center());
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(bar, rect.center()));
}

// The comprehensive method lists these under "详细评审>>"; the lowest-price method shows the same
// names among other items.
const QStringList kCommonCommerce{u"算术性修正"_s,     u"清单核对"_s,     u"报价负数"_s,
                                  u"措施不可竞争费"_s, u"主要材料设备"_s, u"其它费用"_s};

struct VisibilityCase
{
    const char* label;
    int method;
    QStringList preparationItems;
    // The two methods use different commerce headers, so the case names which one must be visible.
    int commerceHeader;
    QStringList commerceItems;
    QStringList resultItems;
};
BIDREVIEW_PRINT_CASE_LABEL(VisibilityCase);

} // namespace

class WorkspaceVisibility : public ::testing::TestWithParam<VisibilityCase>
{
};

// Every step of the method is reachable, so an evaluation can be carried to its ranking and tables.
TEST_P(WorkspaceVisibility, ShowsEveryStepOfTheEvaluationMethod)
{
    const VisibilityCase& c = GetParam();
    OpenProject project(c.method);
    ProjectWorkspace workspace(*project.data, *project.settings);
    workspace.show();
    const NavigationBar& bar = *workspace.navigationBar();
    EXPECT_EQ(VisibleHeaders(bar), (QStringList{u"投标准备"_s, u"资格标评审"_s, u"技术标评审"_s,
                                                u"商务标评审"_s, u"评审结果"_s, u"辅助分析"_s}));
    EXPECT_EQ(VisibleCaptions(bar, ProjectWorkspace::Preparation), c.preparationItems);
    EXPECT_EQ(VisibleCaptions(bar, ProjectWorkspace::Qualification), QStringList{u"资格标评审"_s});
    EXPECT_EQ(VisibleCaptions(bar, ProjectWorkspace::Technical), QStringList{u"技术标评审"_s});
    EXPECT_TRUE(bar.isHeaderVisible(c.commerceHeader));
    EXPECT_EQ(VisibleCaptions(bar, c.commerceHeader), c.commerceItems);
    EXPECT_EQ(VisibleCaptions(bar, ProjectWorkspace::Results), c.resultItems);
    EXPECT_EQ(VisibleCaptions(bar, ProjectWorkspace::Analysis),
              (QStringList{u"报价对比"_s, u"雷同性分析"_s, u"图表分析"_s}));
}

// Method 0 adds 计算控制价 to preparation and the 否决性/合理性 stages to commerce; method 1 adds 计算基准价 to
// results.
INSTANTIATE_TEST_SUITE_P(
    Methods, WorkspaceVisibility,
    ::testing::Values(
        VisibilityCase{"LowestPriceMethod",
                       0,
                       {u"基本设置"_s, u"新增评委"_s, u"预算造价文件"_s, u"计算控制价"_s, u"投标人"_s},
                       ProjectWorkspace::CommerceLowestPrice,
                       {u"初步评审>>"_s, u"符合性评审"_s, u"算术性修正"_s, u"否决性评审>>"_s, u"清单核对"_s,
                        u"报价负数"_s, u"主要分部分项"_s, u"主要措施项目"_s, u"措施不可竞争费"_s,
                        u"主要材料设备"_s, u"其它费用"_s, u"合理性评审>>"_s, u"分部分项"_s, u"措施项目"_s,
                        u"报价偏差"_s},
                       {u"评审结果"_s, u"报表打印"_s}},
        VisibilityCase{"ComprehensiveMethod",
                       1,
                       {u"基本设置"_s, u"新增评委"_s, u"预算造价文件"_s, u"投标人"_s},
                       ProjectWorkspace::CommerceComprehensive,
                       QStringList{u"初步评审>>"_s, u"符合性评审"_s, u"详细评审>>"_s} + kCommonCommerce,
                       {u"计算基准价"_s, u"评审结果"_s, u"报表打印"_s}}),
    bidreview::test::NameFromLabel());

// A new workspace starts on the first item of the first header, the overview, and registers itself
// as the single instance.
TEST(WorkspaceCreation, OpensTheOverviewAndSelectsItsItem)
{
    OpenProject project;
    ProjectWorkspace workspace(*project.data, *project.settings);
    workspace.show();
    EXPECT_EQ(workspace.windowTitle(), u"基本信息"_s);
    ASSERT_NE(qobject_cast<bidreview::ui::ProjectOverviewScreen*>(workspace.currentScreen()), nullptr);
    EXPECT_TRUE(workspace.navigationBar()->isItemSelected(0, 0));
    EXPECT_EQ(workspace.selection(), qMakePair(0, 0));
    EXPECT_EQ(ProjectWorkspace::instance(), &workspace);
}

TEST(WorkspaceNavigation, ClickingTheShownItemAgainKeepsItsScreen)
{
    OpenProject project;
    // Only screen number 8 is replaced; the item 主要分部分项 makes it, while CurrentScreenCode reports
    // 10, so screen number and screen code differ.
    CountingScreens screens({8});
    ProjectWorkspace workspace(*project.data, *project.settings);
    workspace.show();
    const auto item = workspace.navigationBar()->findItem(u"商务标评审"_s, u"主要分部分项"_s);
    ClickItem(workspace, item.first, item.second);
    QWidget* first = workspace.currentScreen();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(bidreview::ui::CurrentScreenCode(), 10);
    EXPECT_EQ(workspace.windowTitle(), u"画面8"_s);
    EXPECT_TRUE(workspace.navigationBar()->isItemSelected(item.first, item.second));
    EXPECT_FALSE(workspace.navigationBar()->isItemSelected(0, 0));

    // A second click on the shown item reuses the screen: made stays 1.
    ClickItem(workspace, item.first, item.second);
    EXPECT_EQ(workspace.currentScreen(), first);
    EXPECT_EQ(screens.made, 1);

    // Stage labels structure the list and do nothing.
    ClickItem(workspace, item.first, 0);
    EXPECT_EQ(workspace.currentScreen(), first);
    EXPECT_TRUE(workspace.navigationBar()->isItemSelected(item.first, item.second));
}

TEST(WorkspaceNavigation, TheJudgesScreenReloadsForEachCode)
{
    OpenProject project;
    CountingScreens screens({4, 5, 6});
    ProjectWorkspace workspace(*project.data, *project.settings);
    // Called without show(); numbers 4, 5 then 5 again make two screens, so repeating the shown
    // number returns true without making another.
    EXPECT_TRUE(workspace.ShowWorkspaceScreen(4));
    EXPECT_TRUE(workspace.ShowWorkspaceScreen(5));
    EXPECT_TRUE(workspace.ShowWorkspaceScreen(5));
    EXPECT_EQ(screens.made, 2);
    EXPECT_EQ(bidreview::ui::CurrentScreenCode(), 5);
}

TEST(WorkspaceNavigation, AScreenThatCannotBeMadeLeavesTheHostEmpty)
{
    OpenProject project;
    CountingScreens screens({13});
    // Replaces the counting factory after it was installed; the CountingScreens destructor still
    // restores the original 13.
    ScreenRegistry::instance().add(13, [](bidreview::ui::ScreenContext&, QWidget*) -> QWidget* {
        throw bidreview::store::DatabaseError(u"no such table: FBFX"_s);
    });
    ProjectWorkspace workspace(*project.data, *project.settings);
    // ClickItem needs the item's row laid out inside the bar, which this size gives.
    workspace.resize(1280, 720); // every item of the header in sight, as on a laptop screen
    workspace.show();
    const auto item = workspace.navigationBar()->findItem(u"商务标评审"_s, u"分部分项"_s);
    ClickItem(workspace, item.first, item.second);
    EXPECT_EQ(workspace.currentScreen(), nullptr);
    EXPECT_TRUE(project.prompter.messages().contains(u"no such table: FBFX"_s)) << "the user is told why";
    // No override cursor left means any busy cursor set while making the screen was removed on the
    // exception path.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Numbers outside the registry's range, on either side, are refused with false.
    EXPECT_FALSE(workspace.ShowWorkspaceScreen(bidreview::ui::kLastScreenNumber + 1));
    EXPECT_FALSE(workspace.ShowWorkspaceScreen(-1));
}

TEST(WorkspaceNavigation, AnItemWithoutAScreenSaysSoInsteadOfABlankPage)
{
    OpenProject project;
    // The registry keeps no factory for 19 during this test, as for a screen that is not written.
    MissingScreen missing(19); // "清单核对"
    CountingScreens screens({8});
    ProjectWorkspace workspace(*project.data, *project.settings);
    workspace.show();
    const int created = workspace.screensCreated();
    const auto check = workspace.navigationBar()->findItem(u"商务标评审"_s, u"清单核对"_s);
    ClickItem(workspace, check.first, check.second);

    EXPECT_EQ(workspace.currentScreen(), nullptr) << "a notice is no screen";
    // A notice is not counted as a created screen, and the selection still moves to the clicked
    // item.
    EXPECT_EQ(workspace.screensCreated(), created);
    ASSERT_NE(workspace.notice(), nullptr);
    EXPECT_TRUE(workspace.notice()->isVisible());
    EXPECT_EQ(workspace.notice()->text(), u"「清单核对」尚未提供，将在后续版本中加入。"_s);
    EXPECT_TRUE(workspace.navigationBar()->isItemSelected(check.first, check.second));

    const auto main = workspace.navigationBar()->findItem(u"商务标评审"_s, u"主要分部分项"_s);
    // Opening a real screen hides the notice.
    ClickItem(workspace, main.first, main.second);
    ASSERT_NE(workspace.currentScreen(), nullptr);
    EXPECT_FALSE(workspace.notice()->isVisible());
    EXPECT_EQ(screens.made, 1);
}

TEST(WorkspaceNavigation, ReturnToBidderScreenShowsTheBiddersAndRetiresTheCaller)
{
    OpenProject project;
    // 19 is the caller, 清单核对, and 3 is the bidder screen the return leads to.
    CountingScreens screens({3, 19});
    ProjectWorkspace workspace(*project.data, *project.settings);
    workspace.show();
    const auto check = workspace.navigationBar()->findItem(u"商务标评审"_s, u"清单核对"_s);
    ClickItem(workspace, check.first, check.second);
    QPointer<QWidget> caller = workspace.currentScreen();
    ASSERT_TRUE(caller);

    workspace.ReturnToBidderScreen();
    EXPECT_EQ(bidreview::ui::CurrentScreenCode(), 3);
    EXPECT_EQ(workspace.currentScreenNumber(), 3);
    // Item 4 of the preparation header is 投标人 in the method-0 layout used here.
    EXPECT_TRUE(workspace.navigationBar()->isItemSelected(0, 4));
    EXPECT_FALSE(workspace.navigationBar()->isItemSelected(check.first, check.second));
    EXPECT_EQ(workspace.selection(), qMakePair(0, 4));
    // The caller may be hidden at once and deleted later; sending the deferred deletes must then
    // leave the guarded pointer null.
    EXPECT_TRUE(caller.isNull() || !caller->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(caller.isNull());
    EXPECT_EQ(screens.made, 2);
}

TEST(WorkspaceOverview, LettersInAPercentageStoreZero)
{
    OpenProject project;
    ProjectWorkspace workspace(*project.data, *project.settings);
    workspace.show();
    auto* overview = qobject_cast<bidreview::ui::ProjectOverviewScreen*>(workspace.currentScreen());
    ASSERT_NE(overview, nullptr);
    // A new project starts with 15 in this field.
    EXPECT_EQ(overview->mainItemDropEdit()->text(), u"15"_s);

    overview->mainItemDropEdit()->clear();
    // "12a" is not a number and stores 0; "12.5" is kept as typed; a negative count of decimals
    // stores 0.
    shelltest::TypeText(overview->mainItemDropEdit(), u"12a"_s);
    overview->reasonableItemDropEdit()->clear();
    shelltest::TypeText(overview->reasonableItemDropEdit(), u"12.5"_s);
    overview->feeTotalDecimalsEdit()->clear();
    shelltest::TypeText(overview->feeTotalDecimalsEdit(), u"-2"_s);
    QTest::mouseClick(overview->applyButton(), Qt::LeftButton);

    auto stored = [&project](const QString& name) {
        return project.data->project().scalar(u"SELECT value FROM Config WHERE mc = ?1"_s, {name}).toString();
    };
    EXPECT_EQ(stored(u"主要项目下降比例"_s), u"0"_s);
    EXPECT_EQ(stored(u"合理项目下降比例"_s), u"12.5"_s);
    EXPECT_EQ(stored(u"文明安全临时环境保护汇总保留位数"_s), u"0"_s);
    // The in-memory parameters follow the stored value, so later evaluation reads 0 too.
    EXPECT_EQ(project.data->parameters().mainItemDropPercent, 0.0);
}

TEST(WorkspaceOverview, ApplyingTheComprehensiveMethodChangesTheNavigation)
{
    OpenProject project;
    ProjectWorkspace workspace(*project.data, *project.settings);
    workspace.show();
    auto* overview = qobject_cast<bidreview::ui::ProjectOverviewScreen*>(workspace.currentScreen());
    ASSERT_NE(overview, nullptr);
    const NavigationBar& bar = *workspace.navigationBar();
    EXPECT_TRUE(bar.isHeaderVisible(ProjectWorkspace::CommerceLowestPrice));

    QTest::mouseClick(overview->methodButton(1), Qt::LeftButton);
    QCheckBox* consumption = overview->importConsumptionCheck();
    // The click lands 8 pixels in from the left edge, halfway down the check box, so it hits the
    // check box and toggles it.
    QTest::mouseClick(consumption, Qt::LeftButton, {}, QPoint(8, consumption->height() / 2));
    QTest::mouseClick(overview->applyButton(), Qt::LeftButton);

    EXPECT_FALSE(bar.isHeaderVisible(ProjectWorkspace::CommerceLowestPrice));
    EXPECT_EQ(VisibleCaptions(bar, ProjectWorkspace::CommerceComprehensive),
              (QStringList{u"初步评审>>"_s, u"符合性评审"_s, u"详细评审>>"_s} + kCommonCommerce));
    EXPECT_EQ(project.data->project().scalar(u"SELECT value FROM Config WHERE mc = '评标办法'"_s).toString(),
              u"1"_s);
    // A fresh SysConfig reads the settings file again, so this proves the flag was written to the
    // file, not only held in memory.
    EXPECT_TRUE(bidreview::core::SysConfig(project.home.settingsPath()).importConsumption());
}

namespace {

QString StoredParameter(OpenProject& project, const QString& name)
{
    // Config keeps each parameter as a row keyed by its name in column mc; a missing row gives an
    // empty string.
    return project.data->project().scalar(u"SELECT value FROM Config WHERE mc = ?1"_s, {name}).toString();
}

bidreview::ui::ProjectOverviewScreen* Overview(ProjectWorkspace& workspace)
{
    // Null whenever the current screen is not the overview.
    return qobject_cast<bidreview::ui::ProjectOverviewScreen*>(workspace.currentScreen());
}

} // namespace

// Another program (the command line, another screen) changed parameters after the screen showed them:
// "应用" writes only the field the user changed, and the screen then shows the others as stored.
TEST(WorkspaceOverview, ApplyKeepsWhatAnotherProgramChangedMeanwhile)
{
    OpenProject project;
    ProjectWorkspace workspace(*project.data, *project.settings);
    workspace.show();
    auto* overview = Overview(workspace);
    ASSERT_NE(overview, nullptr);

    bidreview::core::EvaluationParameters other;
    // A second copy of the parameters saves two values behind the screen's back, as another
    // program would.
    bidreview::store::LoadEvaluationParameters(project.data->project(), other);
    bidreview::store::SaveNamedEvaluationParameter(project.data->project(), other, u"基准价K值"_s, u"0.95"_s);
    bidreview::store::SaveNamedEvaluationParameter(project.data->project(), other, u"主要材料下降比例"_s,
                                                   u"20"_s);
    overview->mainItemDropEdit()->clear();
    // Only 主要项目下降比例 is edited, so apply must write that one field and leave the other stored
    // values alone.
    shelltest::TypeText(overview->mainItemDropEdit(), u"12"_s);
    QTest::mouseClick(overview->applyButton(), Qt::LeftButton);

    EXPECT_EQ(StoredParameter(project, u"主要项目下降比例"_s), u"12"_s);
    EXPECT_EQ(StoredParameter(project, u"基准价K值"_s), u"0.95"_s);
    EXPECT_EQ(StoredParameter(project, u"主要材料下降比例"_s), u"20"_s);
    // After apply the screen reloads, showing the value changed meanwhile rather than the one it
    // first showed.
    EXPECT_EQ(overview->mainMaterialDropEdit()->text(), u"20"_s);
    EXPECT_EQ(project.data->parameters().benchmarkK, 0.95);
    EXPECT_FALSE(overview->hasUnappliedEdits());
}

struct LeaveCase
{
    const char* label;
    bidreview::core::Prompter::Answer answer;
    // leaves: the workspace moves to the clicked item; applies: the typed value reaches Config.
    bool leaves;
    bool applies;
};
BIDREVIEW_PRINT_CASE_LABEL(LeaveCase);

class WorkspaceOverviewLeaving : public ::testing::TestWithParam<LeaveCase>
{
};

TEST_P(WorkspaceOverviewLeaving, AsksWhetherToApplyTheEdits)
{
    const LeaveCase& c = GetParam();
    OpenProject project;
    // Item (0, 2), 预算造价文件, makes screen number 1, so made tells whether the workspace left the
    // overview.
    CountingScreens screens({1});
    ProjectWorkspace workspace(*project.data, *project.settings);
    workspace.show();
    auto* overview = Overview(workspace);
    ASSERT_NE(overview, nullptr);
    overview->mainItemDropEdit()->clear();
    shelltest::TypeText(overview->mainItemDropEdit(), u"9"_s);
    const QString before = StoredParameter(project, u"主要项目下降比例"_s);

    // One answer is queued because leaving with an edit asks exactly one question.
    project.prompter.queueAnswers({c.answer});
    ClickItem(workspace, ProjectWorkspace::Preparation, 2); // 预算造价文件
    EXPECT_EQ(project.prompter.questions(), QStringList{u"参数已修改，是否应用？"_s});
    EXPECT_EQ(StoredParameter(project, u"主要项目下降比例"_s), c.applies ? u"9"_s : before);
    EXPECT_EQ(screens.made, c.leaves ? 1 : 0);
    // Cancel keeps the overview selected at (0, 0) with the edit still in its field.
    EXPECT_EQ(workspace.selection(), c.leaves ? qMakePair(0, 2) : qMakePair(0, 0));
    if (!c.leaves) {
        EXPECT_EQ(overview->mainItemDropEdit()->text(), u"9"_s) << "the edit is still there";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, WorkspaceOverviewLeaving,
    ::testing::Values(LeaveCase{"YesApplies", bidreview::core::Prompter::Answer::Yes, true, true},
                      LeaveCase{"NoDiscards", bidreview::core::Prompter::Answer::No, true, false},
                      LeaveCase{"CancelStays", bidreview::core::Prompter::Answer::Cancel, false, false}),
    bidreview::test::NameFromLabel());

TEST(WorkspaceOverview, ClosingTheWorkspaceAsksAboutUnappliedEditsAndLeavingUntouchedAsksNothing)
{
    OpenProject project;
    CountingScreens screens({1});
    ProjectWorkspace workspace(*project.data, *project.settings);
    workspace.show();
    ClickItem(workspace, ProjectWorkspace::Preparation, 2);
    // Leaving an overview with no edits moves on without a question.
    EXPECT_TRUE(project.prompter.questions().isEmpty()) << "nothing was edited";
    ClickItem(workspace, ProjectWorkspace::Preparation, 0);
    auto* overview = Overview(workspace);
    ASSERT_NE(overview, nullptr);
    // Choosing a method counts as an unapplied edit even before 应用 is clicked.
    QTest::mouseClick(overview->methodButton(1), Qt::LeftButton);

    project.prompter.queueAnswers({bidreview::core::Prompter::Answer::Cancel});
    // Cancel keeps the workspace open; the later Yes applies the method before closing, so two
    // questions are asked in all.
    EXPECT_FALSE(workspace.mayClose());
    project.prompter.queueAnswers({bidreview::core::Prompter::Answer::Yes});
    EXPECT_TRUE(workspace.mayClose());
    EXPECT_EQ(StoredParameter(project, u"评标办法"_s), u"1"_s);
    EXPECT_EQ(project.prompter.questions().size(), 2);
}
