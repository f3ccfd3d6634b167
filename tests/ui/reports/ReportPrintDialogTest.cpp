/*
 * Exercises the report print dialog on the demo project: its report list, its tick-all and
 * tick-none buttons, and what preview and print do with the ticked reports. Previews open as
 * ReportPreviewDialog children of the panel, which is how the tests find and count them. The
 * prompter's message list records what the user was told, and each test compares it with a count
 * taken beforehand. One test deletes a report template so that a report fails, and checks that the
 * run stops there.
 */
#include "reports/ReportPrintDialog.h"
#include "ProjectTestSupport.h"
#include "reportrender/ReportDocument.h"
#include "reports/ReportPageView.h"
#include "reports/ReportPreviewDialog.h"
#include "reports/ReportPrintPanel.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace bidreview::ui {

TEST(ReportPrintDialog, ListsTheReportsUntickedAndPreviewsTheTickedOnesInOrder)
{
    shelltest::ProjectHome project(true);
    ReportPrintDialog dialog(*project.data, project.settings);
    // The message count is taken first, so the later check sees only messages caused by the
    // preview.
    const qsizetype messages = project.prompter.messages().size();
    dialog.show();
    ReportPrintPanel* panel = dialog.panel();
    EXPECT_EQ(panel->objectName(), u"TfrmPrint"_s);
    EXPECT_EQ(dialog.windowTitle(), u"报表列印"_s);
    ASSERT_EQ(panel->list()->count(), 13);
    EXPECT_EQ(panel->list()->item(0)->text(), u"造价偏差"_s);
    EXPECT_TRUE(panel->tickedReports().isEmpty());
    for (const char* button : {"btnPreview", "btnPrint", "btnEdit", "btnClose"})
        EXPECT_NE(panel->findChild<QPushButton*>(QString::fromLatin1(button)), nullptr) << button;

    // Reports are ticked out of order, 10 before 1. The previews must still come in list order,
    // with report 1's first.
    panel->setTicked(10, true);
    panel->setTicked(1, true);
    QTest::mouseClick(panel->findChild<QPushButton*>(u"btnPreview"_s), Qt::LeftButton);
    const QList<ReportPreviewDialog*> previews = panel->findChildren<ReportPreviewDialog*>();
    ASSERT_EQ(previews.size(), 2);
    EXPECT_EQ(previews.at(0)->document().title(), u"造价偏差"_s);
    EXPECT_EQ(previews.at(1)->document().title(), u"报价负数"_s);
    EXPECT_GE(previews.at(0)->preview()->pageCount(), 1);
    // No new message means both reports were made without complaint. On failure, the messages are
    // printed.
    EXPECT_EQ(project.prompter.messages().size(), messages)
        << project.prompter.messages().join(u'\n').toStdString();
    // Pictures are saved only when the shots folder is set; the checks above run either way.
    const QString shots = qEnvironmentVariable("BIDREVIEW_SHOTS_DIR");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        dialog.grab().save(QDir(shots).filePath(u"report-print-dialog.png"_s));
        previews.at(0)->resize(1000, 720);
        previews.at(0)->preview()->fitInView();
        QApplication::processEvents();
        previews.at(0)->grab().save(QDir(shots).filePath(u"report-preview.png"_s));
    }
    // The previews are closed so none outlives the test.
    for (ReportPreviewDialog* preview : previews)
        preview->close();
}

TEST(ReportPrintDialog, AReportThatCannotBeMadeSaysWhyAndStopsTheAction)
{
    shelltest::ProjectHome project(true);
    ReportPrintDialog dialog(*project.data, project.settings);
    ReportPrintPanel* panel = dialog.panel();
    const qsizetype messages = project.prompter.messages().size();
    // With this template removed, report 1 cannot be made. A single new message and no preview at
    // all show that report 10 was not attempted after it.
    QFile::remove(project.home.filePath(u"report/tbrbjpc.html"_s));
    panel->setTicked(1, true);
    panel->setTicked(10, true);
    panel->previewTicked();
    ASSERT_EQ(project.prompter.messages().size(), messages + 1);
    EXPECT_TRUE(project.prompter.messages().last().startsWith(u"报表模板不存在："_s));
    EXPECT_TRUE(panel->findChildren<ReportPreviewDialog*>().isEmpty())
        << "report 10 was not run after report 1";
}

} // namespace bidreview::ui

namespace bidreview::ui {

// "全选" and "全不选" tick every report or none; "预览" and "打印" with nothing ticked say what to do.
TEST(ReportPrintDialog, TicksAllOrNoneAndAsksForATickFirst)
{
    shelltest::ProjectHome project(true);
    ReportPrintDialog dialog(*project.data, project.settings);
    dialog.show();
    ReportPrintPanel* panel = dialog.panel();
    QTest::mouseClick(panel->findChild<QPushButton*>(u"btnTickAll"_s), Qt::LeftButton);
    // Tick-all ticks every report in the list.
    EXPECT_EQ(panel->tickedReports().size(), panel->list()->count());
    QTest::mouseClick(panel->findChild<QPushButton*>(u"btnTickNone"_s), Qt::LeftButton);
    EXPECT_TRUE(panel->tickedReports().isEmpty());

    // With nothing ticked, each of preview and print gives exactly one message asking for a tick,
    // and no preview opens.
    for (const char* button : {"btnPreview", "btnPrint"}) {
        const qsizetype messages = project.prompter.messages().size();
        QTest::mouseClick(panel->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
        ASSERT_EQ(project.prompter.messages().size(), messages + 1) << button;
        EXPECT_EQ(project.prompter.messages().last(), u"请先勾选要打印的报表。"_s);
    }
    EXPECT_TRUE(panel->findChildren<ReportPreviewDialog*>().isEmpty());
}

} // namespace bidreview::ui
