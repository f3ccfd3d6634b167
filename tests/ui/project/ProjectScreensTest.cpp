/*
 * Exercises the project screens in a temporary home created by shelltest::Home. It covers the main
 * window's new and manage flow, ProjectDialog in create and edit mode, and ProjectManager's tabs,
 * in-place editing and delete. Modal dialogs are answered by a ModalAnswerer handler or by queued
 * prompter answers. Results are checked on disk and in the registry through RegistryCount,
 * ListProjects and FindProject. AddProject writes registry rows without the UI, so the manager
 * tests start from known projects.
 */
#include "MainWindow.h"
#include "ShellTestSupport.h"
#include "core/SysConfig.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "project/ProjectDialog.h"
#include "project/ProjectManager.h"
#include "shell/BackgroundMdiArea.h"
#include "store/Database.h"
#include "store/ProjectLifecycle.h"
#include "store/ProjectRegistry.h"
#include "workspace/NavigationBar.h"
#include "workspace/ProjectOverviewScreen.h"
#include "workspace/ProjectWorkspace.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using bidreview::ui::ProjectDialog;
using bidreview::ui::ProjectManager;

namespace {

// Counts the rows of the registry's GC table, which holds one row per project.
qint64 RegistryCount(bidreview::store::DataModule& data)
{
    return data.registry().scalar(u"SELECT count(*) FROM GC"_s).toLongLong();
}

// Creates a project directly through the store with the next free number and the given method
// index, and returns its registry key.
qint64 AddProject(bidreview::store::DataModule& data, const QString& name, int method)
{
    bidreview::store::ProjectInput input;
    input.name = name;
    input.number = bidreview::store::NextProjectNumber(data.registry());
    input.method = method;
    return bidreview::store::CreateProject(data, input);
}

// Fills the name, picks the method by combo index, sets an agent and presses OK, as a user would.
void FillProjectDialog(ProjectDialog& dialog, const QString& name, int method)
{
    shelltest::TypeText(dialog.nameEdit(), name);
    dialog.methodCombo()->setCurrentIndex(method);
    shelltest::TypeText(dialog.agentEdit(), u"某某招标代理"_s);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
}

// Finds a grid column by its xmlAttrName, ignoring case, and returns -1 when no column matches so
// callers can assert on the result.
int ColumnOf(const bidreview::ui::GridView& grid, const QString& field)
{
    for (int c = 0; c < grid.gridModel()->columnCount(); ++c)
        if (grid.gridModel()->column(c).xmlAttrName.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

} // namespace

TEST(ProjectScreens, CreateOpenAndSwitchTheMethodThroughTheMainWindow)
{
    shelltest::Home home;
    bidreview::ui::MainWindow window(*home.data);
    window.setStartupDelay(0);
    window.show();

    shelltest::ModalAnswerer answerer;
    // The handler runs for each modal dialog the window opens. The create dialog is filled in, the
    // manager opens its first row, and any other dialog is rejected.
    answerer.setDialogHandler([](QDialog* dialog) {
        if (auto* project = qobject_cast<ProjectDialog*>(dialog)) {
            EXPECT_EQ(project->windowTitle(), u"新建工程"_s);
            // 10000 is the number proposed while the registry is empty.
            EXPECT_EQ(project->numberEdit()->text(), u"10000"_s);
            FillProjectDialog(*project, u"综合办公楼"_s, 0);
        } else if (auto* manager = qobject_cast<ProjectManager*>(dialog)) {
            EXPECT_EQ(manager->windowTitle(), u"工程管理"_s);
            manager->grid()->selectGridRow(0);
            QTest::mouseClick(manager->button(u"打开工程"_s), Qt::LeftButton);
        } else {
            dialog->reject();
        }
    });

    window.newProject();
    ASSERT_EQ(RegistryCount(*home.data), 1);
    const auto record = bidreview::store::ListProjects(home.data->registry()).value(0);
    EXPECT_EQ(record.name, u"综合办公楼"_s);
    // Method index 0 is stored as 最低价评标法.
    EXPECT_EQ(record.method, u"最低价评标法"_s);
    // The project database file is named after the project and placed in the projects folder.
    EXPECT_TRUE(QFileInfo::exists(home.home.projectsFolder() + u"/综合办公楼.mdb"_s));

    // The manager handler opens row 0, which makes it the current project.
    window.manageProjects();
    bidreview::ui::ProjectWorkspace* workspace = window.workspace();
    ASSERT_NE(workspace, nullptr);
    EXPECT_EQ(home.data->projectName(), u"综合办公楼"_s);
    auto* overview = qobject_cast<bidreview::ui::ProjectOverviewScreen*>(workspace->currentScreen());
    ASSERT_NE(overview, nullptr);
    EXPECT_TRUE(overview->methodButton(0)->isChecked());

    const bidreview::ui::NavigationBar& bar = *workspace->navigationBar();
    // The lowest-price commerce header shows only while method 0 applies; applying method 1 swaps
    // it for the comprehensive one.
    EXPECT_TRUE(bar.isHeaderVisible(bidreview::ui::ProjectWorkspace::CommerceLowestPrice));
    QTest::mouseClick(overview->methodButton(1), Qt::LeftButton);
    QTest::mouseClick(overview->applyButton(), Qt::LeftButton);
    EXPECT_FALSE(bar.isHeaderVisible(bidreview::ui::ProjectWorkspace::CommerceLowestPrice));
    EXPECT_TRUE(bar.isHeaderVisible(bidreview::ui::ProjectWorkspace::CommerceComprehensive));

    // One project at a time: opening again first closes the workspace.
    window.manageProjects();
    // After the reopen the client area holds a single subwindow.
    EXPECT_EQ(window.clientArea()->subWindowList().size(), 1);
    // No message box was raised during the whole flow; any collected texts are printed on failure.
    EXPECT_TRUE(answerer.messages().isEmpty()) << answerer.messages().join(u'|').toStdString();
}

TEST(ProjectScreens, TheDialogProposesNumbersAndKeepsWhatWasTypedWhenAFieldIsMissing)
{
    shelltest::Home home;
    {
        ProjectDialog dialog(*home.data, ProjectDialog::Mode::Create);
        EXPECT_EQ(dialog.numberEdit()->text(), u"10000"_s);
        EXPECT_EQ(dialog.methodCombo()->currentText(), u"最低价评标法"_s);
        EXPECT_EQ(dialog.methodCombo()->count(), 2);
        dialog.show();
        // Collects the texts of the message boxes that the OK clicks raise.
        shelltest::ModalAnswerer answerer;
        shelltest::TypeText(dialog.agentEdit(), u"代理"_s);
        // The name is empty, so OK shows a message, keeps the dialog open with the typed agent and
        // writes nothing.
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        EXPECT_EQ(answerer.messages(), QStringList{u"工程名称不能为空!"_s});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.agentEdit()->text(), u"代理"_s);
        EXPECT_EQ(RegistryCount(*home.data), 0);

        // With the number cleared, the second message is about the number; value(1) is used
        // because the messages accumulate.
        dialog.numberEdit()->clear();
        shelltest::TypeText(dialog.nameEdit(), u"甲"_s);
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        EXPECT_EQ(answerer.messages().value(1), u"工程编号不能为空!"_s);
        EXPECT_EQ(RegistryCount(*home.data), 0);

        // With both name and number set, OK accepts the dialog and creates the project.
        shelltest::TypeText(dialog.numberEdit(), u"10000"_s);
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_GT(dialog.createdProjectId(), 0);
    }
    // The next create dialog proposes 10001, one past the saved number.
    ProjectDialog next(*home.data, ProjectDialog::Mode::Create);
    EXPECT_EQ(next.numberEdit()->text(), u"10001"_s);
}

TEST(ProjectScreens, EditModeLoadsTheRowAndKeepsTheProjectsParameters)
{
    shelltest::Home home;
    const qint64 id = AddProject(*home.data, u"甲工程"_s, 0);
    ProjectDialog dialog(*home.data, ProjectDialog::Mode::Edit, id);
    EXPECT_EQ(dialog.nameEdit()->text(), u"甲工程"_s);
    EXPECT_EQ(dialog.methodCombo()->currentText(), u"最低价评标法"_s);
    // Switching to index 1 and confirming stores 综合评标法 for the same row.
    dialog.methodCombo()->setCurrentIndex(1);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(bidreview::store::FindProject(home.data->registry(), id)->method, u"综合评标法"_s);
}

TEST(ProjectScreens, ManagerTabsListProjectsByMethod)
{
    shelltest::Home home;
    AddProject(*home.data, u"甲"_s, 0);
    AddProject(*home.data, u"乙"_s, 1);
    AddProject(*home.data, u"丙"_s, 1);
    bidreview::core::SysConfig settings(home.home.settingsPath());
    ProjectManager manager(*home.data, settings);
    manager.show();
    QStringList tabs;
    for (int i = 0; i < manager.tabs()->count(); ++i)
        tabs << manager.tabs()->tabText(i);
    EXPECT_EQ(tabs, (QStringList{u"全部工程"_s, u"最低价评标法"_s, u"综合评标法"_s}));

    const int name = ColumnOf(*manager.grid(), u"GCMC"_s);
    ASSERT_GE(name, 0);
    // Collects the name column of each row whose rowSign is true.
    auto names = [&] {
        QStringList list;
        for (int r = 0; r < manager.grid()->gridModel()->rowCount(); ++r)
            if (manager.grid()->gridModel()->rowSign(r))
                list << manager.grid()->gridModel()->text(r, name);
        return list;
    };
    // All three projects are listed in reverse of their insertion order.
    EXPECT_EQ(names(), (QStringList{u"丙"_s, u"乙"_s, u"甲"_s}));
    // Tab 2 lists the method-1 projects and tab 1 the method-0 ones; each tab is clicked at its
    // centre, as a user would.
    QTest::mouseClick(manager.tabs(), Qt::LeftButton, {}, manager.tabs()->tabRect(2).center());
    EXPECT_EQ(names(), (QStringList{u"丙"_s, u"乙"_s}));
    QTest::mouseClick(manager.tabs(), Qt::LeftButton, {}, manager.tabs()->tabRect(1).center());
    EXPECT_EQ(names(), QStringList{u"甲"_s});
}

TEST(ProjectScreens, NumberAndNameAreEditedInPlace)
{
    shelltest::Home home;
    const qint64 id = AddProject(*home.data, u"旧名称"_s, 0);
    const QString file = bidreview::store::FindProject(home.data->registry(), id)->file;
    bidreview::core::SysConfig settings(home.home.settingsPath());
    ProjectManager manager(*home.data, settings);
    manager.show();
    bidreview::ui::GridView& grid = *manager.grid();

    // Edits row 0's cell in column by selecting it, opening the editor, replacing its text and
    // pressing Return.
    auto typeInto = [&grid](int column, const QString& text) {
        const QModelIndex index = grid.model()->index(0, column);
        grid.setCurrentIndex(index);
        // Flushes deferred deletes so the editor closed by the previous edit is gone before
        // findChild looks for a QLineEdit.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        grid.edit(index);
        auto* editor = grid.viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        shelltest::TypeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits a cell on Return through a queued call.
        QCoreApplication::processEvents();
    };
    typeInto(ColumnOf(grid, u"GCMC"_s), u"新名称"_s);
    typeInto(ColumnOf(grid, u"GCBH"_s), u"A-7"_s);

    const auto record = bidreview::store::FindProject(home.data->registry(), id);
    EXPECT_EQ(record->name, u"新名称"_s);
    EXPECT_EQ(record->number, u"A-7"_s);
    // Renaming leaves the project's database file path unchanged.
    EXPECT_EQ(record->file, file);
}

TEST(ProjectScreens, DeleteAsksFirstAndRemovesRowAndFile)
{
    shelltest::Home home;
    const qint64 id = AddProject(*home.data, u"待删除"_s, 0);
    const QString path = bidreview::store::ProjectDatabasePath(*home.data, id);
    ASSERT_TRUE(QFileInfo::exists(path));
    bidreview::core::SysConfig settings(home.home.settingsPath());
    ProjectManager manager(*home.data, settings);
    manager.show();

    // Answering No to the confirmation leaves the project in place.
    home.prompter.queueAnswers({bidreview::core::Prompter::Answer::No});
    QTest::mouseClick(manager.button(u"删除工程"_s), Qt::LeftButton);
    EXPECT_EQ(RegistryCount(*home.data), 1);

    // Answering Yes removes the registry row and the database file and clears the manager's
    // selection.
    home.prompter.queueAnswers({bidreview::core::Prompter::Answer::Yes});
    QTest::mouseClick(manager.button(u"删除工程"_s), Qt::LeftButton);
    EXPECT_EQ(home.prompter.questions().value(0), u"是否要删除？"_s);
    EXPECT_EQ(RegistryCount(*home.data), 0);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(manager.selectedProjectId(), 0);
}
