/*
 * Drives the control price screen of a project workspace: the tab where control projects are added
 * from a file, renamed and deleted, the subcontract tab, and the batch import that replaces the
 * control price from a set of folders. ControlScreen opens the workspace on the control price
 * screen and leaves screen null when another screen shows, so each test asserts on it first. Cells
 * are found by field name, and data rows by their row markers, which leave out heading rows and
 * rows without a key. Modal boxes and dialogs are answered by a ModalAnswerer, whose handler
 * inspects each dialog as it opens and drives it with zero-delay timers, so the code that opened
 * it keeps running inside the modal loop. The tests then read the database to check what was
 * written or left unchanged.
 */
#include "ParamNames.h"
#include "ProjectTestSupport.h"

#include "bidfile/BidFileImport.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "registration/BatchBidderImportDialog.h"
#include "registration/BidderRegistration.h"
#include "registration/ControlBatchImport.h"
#include "registration/ControlBatchImportDialog.h"
#include "registration/ControlPriceScreen.h"
#include "registration/ControlProject.h"
#include "registration/ControlProjectsTab.h"
#include "registration/SubcontractTab.h"
#include "store/RowSet.h"
#include "workspace/ProjectWorkspace.h"
#include "workspace/ScreenTable.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using bidreview::ui::ControlBatchImportDialog;
using bidreview::ui::ControlPriceScreen;
using bidreview::ui::ControlProjectsTab;
using bidreview::ui::GridView;

namespace {

// The control-price screen opened from the workspace of a project with the demo's files.
struct ControlScreen
{
    // Declared before workspace, so it is built first: the workspace's initializer reads
    // project.data and project.settings.
    shelltest::ProjectHome project;
    bidreview::ui::ProjectWorkspace workspace{*project.data, project.settings};
    ControlPriceScreen* screen = nullptr;

    explicit ControlScreen(bool fill = false) : project(fill)
    {
        workspace.resize(1280, 760);
        workspace.show();
        // If this item opens any other screen, screen stays null and every test's ASSERT stops
        // there.
        workspace.clickItem(0, 2); // "预算造价文件"
        if (workspace.currentScreenNumber() == bidreview::ui::kControlPriceScreen)
            screen = qobject_cast<ControlPriceScreen*>(workspace.currentScreen());
    }

    ControlProjectsTab& projects() { return *screen->projectsTab(); }
    GridView& projectGrid() { return *projects().grid(); }
    // Read from the database on each call, so it reflects adds and batch imports made during the
    // test.
    qint64 control() { return bidreview::registration::ControlPriceId(project.db()); }
};

// The same lookup by xmlAttrName, ignoring case; it gives -1 when absent, which ColumnTexts turns
// into an empty list.
int ColumnOf(const GridView& grid, const QString& field)
{
    for (int c = 0; c < grid.gridModel()->columnCount(); ++c)
        if (grid.gridModel()->column(c).xmlAttrName.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// The texts of a column on the data rows, in grid order.
QStringList ColumnTexts(const GridView& grid, const QString& field)
{
    QStringList texts;
    const int column = ColumnOf(grid, field);
    // The column check in the loop condition ends at once when the field is missing, giving an
    // empty list.
    for (int r = 0; column >= 0 && r < grid.gridModel()->rowCount(); ++r) {
        const bidreview::ui::RowMarker* sign = grid.gridModel()->rowSign(r);
        // Keeps only rows with a marker that is not a heading and has a non-empty key, so headings
        // of grouped grids and rows without a key are left out.
        if (sign && !sign->isHeader() && !sign->key.isEmpty())
            texts << grid.gridModel()->text(r, column);
    }
    return texts;
}

// Types into a cell through its editor, as a user does, and commits with Return.
void TypeIntoCell(GridView& grid, int row, int column, const QString& text)
{
    const QModelIndex index = grid.model()->index(row, column);
    grid.setCurrentIndex(index);
    // The editor of an earlier edit is only deleted later; it must not be found instead of the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    grid.edit(index);
    auto* editor = grid.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // Delete on the full selection clears the old text before typing.
    QTest::keyClick(editor, Qt::Key_Delete);
    shelltest::TypeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

void ClickCell(GridView& grid, int row, int column)
{
    // Clicks at the cell centre with no scrolling and no event processing afterwards, unlike
    // TypeIntoCell.
    const QRect rect = grid.visualRect(grid.model()->index(row, column));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, rect.center());
}

// Returns the first row that ColumnTexts would count, or -1 when there is none.
int FirstDataRow(const GridView& grid)
{
    for (int r = 0; r < grid.gridModel()->rowCount(); ++r) {
        const bidreview::ui::RowMarker* sign = grid.gridModel()->rowSign(r);
        if (sign && !sign->isHeader() && !sign->key.isEmpty())
            return r;
    }
    return -1;
}

} // namespace

TEST(RegistrationControlScreen, IsScreenOneOfTheWorkspaceWithItsThreeTabs)
{
    ControlScreen s;
    ASSERT_NE(s.screen, nullptr);
    EXPECT_EQ(s.workspace.windowTitle(), u"设置预算造价文件"_s);
    QStringList tabs;
    for (int i = 0; i < s.screen->tabs()->count(); ++i)
        tabs << s.screen->tabs()->tabText(i);
    EXPECT_EQ(tabs, (QStringList{u"预算造价文件"_s, u"主要项目"_s, u"分包造价"_s}));
    EXPECT_EQ(s.projects().addButton()->text(), u"增加工程(&I)"_s);
    EXPECT_EQ(s.projects().batchButton()->text(), u"批量导入(&B)【招标代理用】"_s);
}

TEST(RegistrationControlScreen, AddRenameAndDeleteAProjectWithTheBiddersRowsFollowing)
{
    ControlScreen s;
    ASSERT_NE(s.screen, nullptr);
    // Registered before the project is added, so the add must also create this bidder's GCMS row.
    const qint64 bidder = bidreview::registration::RegisterBidder(s.project.db(), u"甲建筑公司"_s);

    // Choosing the file names the project when it has no name yet.
    s.project.prompter.queueFiles({s.project.files.controlFile});
    // The file button opens a dialog, which the queued file answers.
    QTest::mouseClick(s.projects().fileButton(), Qt::LeftButton);
    EXPECT_EQ(s.projects().fileEdit()->text(), s.project.files.controlFile);
    EXPECT_EQ(s.projects().nameEdit()->text(), u"示范教学楼工程(控制价)"_s);
    // The suggested name is then replaced by a typed one before adding.
    s.projects().nameEdit()->clear();
    shelltest::TypeText(s.projects().nameEdit(), u"教学楼"_s);
    QTest::mouseClick(s.projects().addButton(), Qt::LeftButton);

    // Adding registers the control price and hands its id to the project data.
    ASSERT_GT(s.control(), 0);
    EXPECT_EQ(s.project.data->controlPriceId(), s.control());
    EXPECT_EQ(ColumnTexts(s.projectGrid(), u"XMMC"_s), QStringList{u"教学楼"_s});
    // The project id is the key of the first data row's marker.
    const qint64 project = s.projectGrid().gridModel()->rowSign(FirstDataRow(s.projectGrid()))->keyValue();
    // The bidder gets exactly one GCMS row, with that project id in DYID and the same name.
    EXPECT_EQ(s.project.count(u"SELECT count(*) FROM GCMS WHERE TBRID=?1 AND DYID=?2 AND XMMC='教学楼'"_s,
                              {bidder, project}),
              1);
    // FBFX rows under the control id show the file's contents were imported, not just named.
    EXPECT_GT(s.project.count(u"SELECT count(*) FROM FBFX WHERE TBRID=?1"_s, {s.control()}), 0);

    const int name = ColumnOf(s.projectGrid(), u"XMMC"_s);
    TypeIntoCell(s.projectGrid(), FirstDataRow(s.projectGrid()), name, u"综合教学楼"_s);
    // The rename reaches both GCMS rows, the control price's and the bidder's, hence 2.
    EXPECT_EQ(s.project.count(u"SELECT count(*) FROM GCMS WHERE XMMC='综合教学楼'"_s), 2);
    // A name cannot be emptied: the user is told and the old name comes back.
    shelltest::ModalAnswerer answerer(QMessageBox::No);
    TypeIntoCell(s.projectGrid(), FirstDataRow(s.projectGrid()), name, QString());
    EXPECT_EQ(answerer.messages(), QStringList{u"项目名称不能为空"_s});
    EXPECT_EQ(s.projectGrid().gridModel()->text(FirstDataRow(s.projectGrid()), name), u"综合教学楼"_s);
    EXPECT_EQ(s.project.count(u"SELECT count(*) FROM GCMS WHERE XMMC='综合教学楼'"_s), 2);

    // The answer is still No, so the delete question is asked and refused, and both GCMS rows
    // stay.
    ClickCell(s.projectGrid(), FirstDataRow(s.projectGrid()), ColumnOf(s.projectGrid(), u"DeleteGC"_s));
    // Index 1, because the empty-name message came first.
    EXPECT_EQ(answerer.messages().value(1), u"是否确定删除当前工程?"_s);
    EXPECT_EQ(s.project.count(u"SELECT count(*) FROM GCMS"_s), 2);

    // With Yes, the project goes together with the bidder's row and every FBFX row.
    answerer.setAnswer(QMessageBox::Yes);
    ClickCell(s.projectGrid(), FirstDataRow(s.projectGrid()), ColumnOf(s.projectGrid(), u"DeleteGC"_s));
    EXPECT_EQ(s.project.count(u"SELECT count(*) FROM GCMS"_s), 0);
    EXPECT_EQ(s.project.count(u"SELECT count(*) FROM FBFX"_s), 0);
    EXPECT_TRUE(ColumnTexts(s.projectGrid(), u"XMMC"_s).isEmpty());
}

namespace {

// One bad add: label names the test instance, name goes into the name box, and message must appear
// among the prompter's messages.
struct BadInputCase
{
    const char* label;
    QString name;
    bool xmlFile; // false: a text file that is no XML at all
    QString message;
};
BIDREVIEW_PRINT_CASE_LABEL(BadInputCase);

} // namespace

class RegistrationControlScreenBadInput : public ::testing::TestWithParam<BadInputCase>
{
};

TEST_P(RegistrationControlScreenBadInput, IsToldAndAddsNothing)
{
    const BadInputCase& c = GetParam();
    ControlScreen s;
    ASSERT_NE(s.screen, nullptr);
    QString file = s.project.files.controlFile;
    // In the non-XML case, a text file is written and its path is used instead of the demo control
    // file.
    if (!c.xmlFile) {
        file = s.project.dir.filePath(u"说明.txt"_s);
        QFile text(file);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("not a bid file");
    }
    shelltest::TypeText(s.projects().nameEdit(), c.name);
    s.projects().fileEdit()->setText(file);
    QTest::mouseClick(s.projects().addButton(), Qt::LeftButton);

    EXPECT_TRUE(s.project.prompter.messages().contains(c.message))
        << s.project.prompter.messages().join(u'|').toStdString();
    // Nothing is stored: no project rows, no TBR rows at all, not even the control price's, and an
    // empty grid.
    EXPECT_EQ(s.project.count(u"SELECT count(*) FROM GCMS"_s), 0);
    EXPECT_EQ(s.project.count(u"SELECT count(*) FROM TBR"_s), 0);
    EXPECT_TRUE(ColumnTexts(s.projectGrid(), u"XMMC"_s).isEmpty());
}

// Two cases: an empty name with a good file, and a good name with a text file; NameFromLabel names
// each instance by its label.
INSTANTIATE_TEST_SUITE_P(RegistrationControlScreen, RegistrationControlScreenBadInput,
                         ::testing::Values(BadInputCase{"EmptyName", QString(), true, u"项目名称不能为空"_s},
                                           BadInputCase{
                                               "NotXml", u"教学楼"_s, false,
                                               QString::fromUtf16(bidreview::bidfile::kImportFailedMessage)}),
                         bidreview::test::NameFromLabel());

TEST(RegistrationControlScreen, SubcontractValuesAreGroupedBySingleProjectAndWrittenAtOnce)
{
    ControlScreen s(true);
    ASSERT_NE(s.screen, nullptr);
    s.screen->tabs()->setCurrentIndex(ControlPriceScreen::Subcontracts);
    GridView& grid = *s.screen->subcontractTab()->grid();
    const bidreview::ui::GridModel& model = *grid.gridModel();

    // Heading rows carry the single project names in column 1.
    QStringList headers;
    for (int r = 0; r < model.rowCount(); ++r)
        if (model.rowSign(r) && model.rowSign(r)->isHeader())
            headers << model.text(r, 1);
    QStringList singleProjects;
    // The control price's single projects in DXGCID order, the order the headings are compared in.
    bidreview::store::RowSet rows =
        s.project.db().query(u"SELECT XMMC FROM GCXM WHERE TBRID=?1 ORDER BY DXGCID"_s, {s.control()});
    for (; !rows.atEnd(); rows.next())
        singleProjects << rows.value(0).toString();
    EXPECT_EQ(singleProjects.size(), 2);
    EXPECT_EQ(headers, singleProjects);
    // One data row per unit of the control price, each labelled with the same fee name.
    const int units = s.project.count(u"SELECT count(*) FROM DWGC WHERE TBRID=?1"_s, {s.control()});
    ASSERT_EQ(ColumnTexts(grid, u"XMMC"_s), QStringList(units, u"总承包服务费"_s));
    // Unit names are indented under their heading.
    EXPECT_TRUE(ColumnTexts(grid, u"DWGCMC"_s).value(0).startsWith(u"    "_s));

    const int row = FirstDataRow(grid);
    const int fbzj = ColumnOf(grid, u"FBZJ"_s);
    // The first data row comes right after its heading, so row - 1 is that heading and must not be
    // editable.
    EXPECT_FALSE(model.flags(model.index(row - 1, fbzj)) & Qt::ItemIsEditable) << "the heading row";
    // The typed value is stored in QTXM under the row's key and shown back with two decimals.
    TypeIntoCell(grid, row, fbzj, u"120000.5"_s);
    EXPECT_DOUBLE_EQ(
        s.project.scalar(u"SELECT FBZJ FROM QTXM WHERE QTID=?1"_s, {model.rowSign(row)->keyValue()})
            .toDouble(),
        120000.5);
    EXPECT_EQ(model.text(row, fbzj), u"120000.50"_s);
}

TEST(RegistrationControlScreen, BatchImportReplacesTheControlPriceAndOpensTheBidderImport)
{
    ControlScreen s(true);
    ASSERT_NE(s.screen, nullptr);
    const auto& folders = s.project.files.folders;
    bool sawBidderDialog = false;
    bool sawFields = false;
    // Polls the dialog's progress label from the event loop while the import runs, collecting each
    // distinct text.
    QTimer watcher;
    QStringList progressTexts;
    shelltest::ModalAnswerer answerer;
    answerer.setDialogHandler([&](QDialog* dialog) {
        if (auto* import = qobject_cast<ControlBatchImportDialog*>(dialog)) {
            // All four folder fields come prefilled from the demo's folders, and both delete boxes
            // start ticked.
            sawFields = import->tenderNumberEdit()->text() == folders.tenderNumber &&
                        import->tendererFolderEdit()->text() == folders.tendererFolder &&
                        import->baseFolderEdit()->text() == folders.baseFolder &&
                        import->billDataFolderEdit()->text() == folders.billDataFolder &&
                        import->deleteControlCheck()->isChecked() &&
                        import->deleteBiddersCheck()->isChecked();
            // The import shows its progress in the window's own label, not in a window of its own.
            auto* label = import->findChild<QLabel*>(u"lblProgress"_s);
            // Connected with import as the context, so the slot is dropped when the dialog is
            // destroyed.
            QObject::connect(&watcher, &QTimer::timeout, import, [label, &progressTexts] {
                if (label && !label->text().isEmpty() && !progressTexts.contains(label->text()))
                    progressTexts << label->text();
            });
            // A zero interval makes the timer fire each time the event loop has processed its
            // pending events.
            watcher.start(0);
            // Clicked from the event loop, so the answerer can see the bidder window that comes next.
            QTimer::singleShot(0, import->okButton(), &QPushButton::click);
        } else if (qobject_cast<bidreview::ui::BatchBidderImportDialog*>(dialog)) {
            // The bidder import dialog that follows the control import is noted and closed.
            sawBidderDialog = true;
            dialog->reject();
        } else {
            dialog->reject();
        }
    });
    // A renamed project shows that the grid is refilled from the new import.
    const qint64 old =
        s.project.scalar(u"SELECT XMID FROM GCMS WHERE TBRID=?1"_s, {s.control()}).toLongLong();
    bidreview::registration::RenameControlProject(s.project.db(), old, u"旧名称"_s);
    s.projects().fill();

    // The click stays in the dialog's modal loop until the handler's queued click and rejects have
    // run.
    QTest::mouseClick(s.projects().batchButton(), Qt::LeftButton);

    EXPECT_TRUE(sawFields);
    EXPECT_TRUE(sawBidderDialog);
    // Afterwards the grid shows the demo project name again, the old bidders are gone and the
    // project data carries the new control id.
    EXPECT_EQ(ColumnTexts(s.projectGrid(), u"XMMC"_s), QStringList{s.project.files.controlProjectName});
    EXPECT_EQ(s.project.count(u"SELECT count(*) FROM TBR WHERE IsYSZJ=0"_s), 0);
    EXPECT_EQ(s.project.data->controlPriceId(), s.control());
    // Stopped before the checks, so the polling slot no longer runs.
    watcher.stop();
    EXPECT_TRUE(progressTexts.contains(u"导入预算造价文件“示范教学楼工程”......"_s))
        << progressTexts.join(u'|').toStdString();
    // The chosen folders are kept in settings; cleanPath lets the base folders compare equal
    // despite differing separators or trailing slashes.
    EXPECT_EQ(QDir::cleanPath(s.project.settings.xmlImportBaseFolder()), QDir::cleanPath(folders.baseFolder));
    EXPECT_EQ(s.project.settings.tendererFolder(), folders.tendererFolder);
    EXPECT_EQ(s.project.settings.billDataFolder(), folders.billDataFolder);
}

TEST(RegistrationControlScreen, BatchImportFromAMissingFolderChangesNothingAndStaysOpen)
{
    ControlScreen s(true);
    ASSERT_NE(s.screen, nullptr);
    const int bidders = s.project.count(u"SELECT count(*) FROM TBR WHERE IsYSZJ=0"_s);
    // -1 is kept if the handler never reads a page.
    int pageAfterwards = -1;
    shelltest::ModalAnswerer answerer;
    answerer.setDialogHandler([&](QDialog* dialog) {
        auto* import = qobject_cast<ControlBatchImportDialog*>(dialog);
        if (!import) {
            dialog->reject();
            return;
        }
        import->tendererFolderEdit()->setText(u"没有这个目录"_s);
        // Deferred by a zero timer so the click runs inside the dialog's own modal loop; the page
        // is read only while the dialog is still visible, and then it is closed.
        QTimer::singleShot(0, import, [&pageAfterwards, import] {
            import->okButton()->click();
            pageAfterwards = import->isVisible() ? import->currentPage() : -1;
            import->reject();
        });
    });

    QTest::mouseClick(s.projects().batchButton(), Qt::LeftButton);

    // Page 0 means the dialog stayed on its first page.
    EXPECT_EQ(pageAfterwards, 0);
    ASSERT_FALSE(s.project.prompter.messages().isEmpty());
    EXPECT_TRUE(s.project.prompter.messages().last().startsWith(
        QString::fromUtf16(bidreview::registration::kTendererFolderMissingMessage)));
    // The bidder count and the grid are the same as before the click.
    EXPECT_EQ(s.project.count(u"SELECT count(*) FROM TBR WHERE IsYSZJ=0"_s), bidders);
    EXPECT_EQ(ColumnTexts(s.projectGrid(), u"XMMC"_s), QStringList{s.project.files.controlProjectName});
}

// The old control price and the bidders go only once every file of the tenderee folder has imported: a
// bad file among good ones is named, nothing changes and the window stays open instead of going on to
// the bidders.
TEST(RegistrationControlScreen, BatchImportWithABadFileChangesNothingAndStaysOpen)
{
    ControlScreen s(true);
    ASSERT_NE(s.screen, nullptr);
    // The bad file goes into the tenderee folder, next to the demo's good files.
    QFile broken(s.project.files.folders.tendererPath() + u"/坏文件.xml"_s);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<GCXX><GCMS");
    broken.close();
    const int bidders = s.project.count(u"SELECT count(*) FROM TBR WHERE IsYSZJ=0"_s);
    const int projectRows = s.project.count(u"SELECT count(*) FROM GCMS"_s);
    bool sawBidderDialog = false;
    int pageAfterwards = -1;
    shelltest::ModalAnswerer answerer;
    answerer.setDialogHandler([&](QDialog* dialog) {
        // Notes whether a bidder import dialog ever opened, for the check below.
        sawBidderDialog |= qobject_cast<bidreview::ui::BatchBidderImportDialog*>(dialog) != nullptr;
        auto* import = qobject_cast<ControlBatchImportDialog*>(dialog);
        if (!import) {
            dialog->reject();
            return;
        }
        QTimer::singleShot(0, import, [&pageAfterwards, import] {
            import->okButton()->click();
            pageAfterwards = import->isVisible() ? import->currentPage() : -1;
            import->reject();
        });
    });

    QTest::mouseClick(s.projects().batchButton(), Qt::LeftButton);

    EXPECT_EQ(pageAfterwards, 0);
    EXPECT_FALSE(sawBidderDialog);
    const QStringList& messages = s.project.prompter.messages();
    ASSERT_FALSE(messages.isEmpty());
    // The last message starts with the failed-files text and names the bad file.
    EXPECT_TRUE(
        messages.last().startsWith(QString::fromUtf16(bidreview::registration::kControlFilesFailedMessage)));
    EXPECT_TRUE(messages.last().contains(u"坏文件.xml"_s)) << messages.last().toStdString();
    // The bidder and GCMS counts equal those taken before the click.
    EXPECT_EQ(s.project.count(u"SELECT count(*) FROM TBR WHERE IsYSZJ=0"_s), bidders);
    EXPECT_EQ(s.project.count(u"SELECT count(*) FROM GCMS"_s), projectRows);
    EXPECT_EQ(ColumnTexts(s.projectGrid(), u"XMMC"_s), QStringList{s.project.files.controlProjectName});
}

// Renders the three tabs and the batch import window with the demo's data for a person to look at.
// Runs only when BIDREVIEW_SHOTS_DIR names the folder to write them to.
TEST(RegistrationControlScreen, RenderTheTabsToPictures)
{
    const QString folder = shelltest::ShotsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "BIDREVIEW_SHOTS_DIR not set";
    ControlScreen s(true);
    ASSERT_NE(s.screen, nullptr);
    // Processes events first, so pending layout and painting are done before the grab.
    auto save = [&folder](QWidget& widget, const QString& name) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(widget.grab().save(folder + u"/addyszj-"_s + name + u".png"_s));
    };
    // Fills the add fields so the picture shows them in use; native separators show the path as a
    // user would see it.
    s.projects().nameEdit()->setText(u"示范教学楼工程"_s);
    s.projects().fileEdit()->setText(QDir::toNativeSeparators(s.project.files.controlFile));
    save(s.workspace, u"projects"_s);
    s.screen->tabs()->setCurrentIndex(ControlPriceScreen::MainItems);
    save(s.workspace, u"mainitems"_s);
    s.screen->tabs()->setCurrentIndex(ControlPriceScreen::Subcontracts);
    save(s.workspace, u"subcontracts"_s);

    // The batch window is built directly here, not through the button.
    ControlBatchImportDialog dialog({*s.project.data, s.project.settings, s.workspace}, &s.workspace);
    dialog.show();
    save(dialog, u"batch"_s);
    // The progress page as it stands when the bidders' window comes up.
    shelltest::ModalAnswerer answerer;
    // A dialog whose parent is the batch window triggers the progress picture; every dialog that
    // opens is then rejected.
    answerer.setDialogHandler([&](QDialog* opened) {
        if (opened->parentWidget() == &dialog)
            save(dialog, u"batch-progress"_s);
        opened->reject();
    });
    dialog.okButton()->click();
}
