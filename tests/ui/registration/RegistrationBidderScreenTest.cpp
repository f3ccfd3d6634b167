/*
 * Drives the bidder registration screen of a project workspace through its own widgets, as a user
 * would, and checks both what the grids show and what lands in the project database. The fixture
 * registers the demo control price when the project has none, opens the bidder screen, and offers
 * helpers that find grid columns by XML attribute name, click buttons and cells, and type into
 * cell editors. Each action is followed by a few event-loop passes, so the screen's follow-up work
 * has run before the checks. File choices and answers to questions come from queues on the
 * project's prompter, which also records every message and question for the tests to compare. Two
 * standalone tests open the screen from the main window instead: one checks that the row action
 * columns fit at the default size, and the other writes pictures only when a shots folder is set.
 */
#include "MainWindow.h"
#include "ProjectTestSupport.h"

#include "bidfile/BidFileImport.h"
#include "core/FileLists.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "registration/BatchBidderImportDialog.h"
#include "registration/BidderRegistration.h"
#include "registration/BidderRegistrationScreen.h"
#include "registration/BiddersFromFiles.h"
#include "registration/ControlProject.h"
#include "review/status/BidVoid.h"
#include "review/status/RejectionCode.h"
#include "samples/BidFileBuilder.h"
#include "samples/BidFileWriter.h"
#include "store/RowSet.h"
#include "workspace/ProjectWorkspace.h"
#include "workspace/ScreenTable.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using bidreview::ui::BidderRegistrationScreen;
using bidreview::ui::GridView;
using Answer = bidreview::core::Prompter::Answer;
namespace code = bidreview::review::RejectionCode;

namespace {

// Finds a column by its model's xmlAttrName, ignoring case, so tests name fields rather than
// positions; the first matching column wins.
int ColumnOf(const GridView& grid, const QString& field)
{
    for (int c = 0; c < grid.gridModel()->columnCount(); ++c)
        if (grid.gridModel()->column(c).xmlAttrName.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    // Gives -1 when no column carries the field; the in-sight check in the main-window test skips
    // fields that return it.
    return -1;
}

// Three passes let events posted while earlier ones were handled, such as refills and selection
// updates, also run before the test checks state; a single pass can leave such follow-ups queued.
void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The bidder screen of a workspace on a project with the demo's control price registered.
class RegistrationBidderScreenUi : public ::testing::Test
{
  protected:
    // The fixture's tests use the default false; the standalone tests below build
    // ProjectHome(true) themselves.
    explicit RegistrationBidderScreenUi(bool fill = false) : project(fill) {}

    void SetUp() override
    {
        // A zero id means no control price is registered yet, so the demo control file is added
        // under the demo project name before the workspace opens; a failed add ends the test with
        // the failure text.
        if (bidreview::registration::ControlPriceId(project.db()) == 0) {
            const auto added =
                bidreview::registration::AddControlProject(project.db(), project.files.controlProjectName,
                                                           project.files.controlFile, {}, project.prompter);
            ASSERT_TRUE(added.ok()) << added.failure.toStdString();
        }
        // Set before the workspace is built from project.data, so the screens it creates see the
        // registered control price.
        project.data->setControlPriceId(bidreview::registration::ControlPriceId(project.db()));
        workspace = std::make_unique<bidreview::ui::ProjectWorkspace>(*project.data, project.settings);
        // A fixed size gives the grids a known viewport, which the visualRect-based clicks depend
        // on.
        workspace->resize(1280, 760);
        workspace->show();
        // Fails the test if the bidder screen cannot be shown; the cast below then checks that the
        // current screen really is the bidder screen.
        ASSERT_TRUE(workspace->ShowWorkspaceScreen(bidreview::ui::kBidderScreen));
        screen = qobject_cast<BidderRegistrationScreen*>(workspace->currentScreen());
        ASSERT_NE(screen, nullptr);
        Settle();
    }

    GridView& bidders() { return *screen->bidderGrid(); }
    GridView& projects() { return *screen->projectGrid(); }
    // Reads the display text of a data row by field name, through the grid model rather than the
    // view.
    QString bidderCell(int row, const QString& field)
    {
        return bidders().gridModel()->text(row, ColumnOf(bidders(), field));
    }
    QString projectCell(int row, const QString& field)
    {
        return projects().gridModel()->text(row, ColumnOf(projects(), field));
    }
    int bidderRows() { return bidders().gridModel()->dataRowCount(); }
    // Reads the id straight from TBR by exact name, so tests can compare screen state with stored
    // rows.
    qint64 bidderNamed(const QString& name)
    {
        return project.scalar(u"SELECT TBRID FROM TBR WHERE TBR=?1"_s, {name}).toLongLong();
    }
    // FBLX is the stored status code that tests compare against the RejectionCode constants.
    int fblx(qint64 bidder)
    {
        return project.scalar(u"SELECT FBLX FROM TBR WHERE TBRID=?1"_s, {bidder}).toInt();
    }

    // Buttons are looked up by their full caption, mnemonic marker included; a missing caption
    // fails the test and names it.
    void click(const QString& caption)
    {
        QPushButton* button = screen->button(caption);
        ASSERT_NE(button, nullptr) << caption.toStdString();
        // A real mouse click, so the button's clicked handling runs as it does for a user.
        QTest::mouseClick(button, Qt::LeftButton);
        Settle();
    }
    void clickCell(GridView& grid, int row, const QString& field)
    {
        // Scrolling first matters for columns far to the right: a cell out of view has a rectangle
        // outside the viewport, and the click would miss it.
        const QModelIndex index = grid.model()->index(row, ColumnOf(grid, field));
        grid.scrollTo(index);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
        Settle();
    }
    // Types into the cell's editor and presses Enter, as the user does.
    void typeIntoCell(GridView& grid, int row, const QString& field, const QString& text)
    {
        const QModelIndex index = grid.model()->index(row, ColumnOf(grid, field));
        grid.setCurrentIndex(index);
        // edit opens the cell's editor on the viewport, where findChild picks it up; a cell that
        // cannot be edited yields no QLineEdit and the test fails.
        grid.edit(index);
        auto* editor = grid.viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        // Select-all then delete replaces the whole old value instead of appending to it.
        editor->selectAll();
        editor->del();
        shelltest::TypeText(editor, text);
        // Return commits the editor, and that commit is when the screen writes the value; the
        // tests query the database right after.
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
    }
    void addByName(const QString& name)
    {
        // The name box is filled directly rather than typed; the add button does the registering.
        screen->nameEdit()->setText(name);
        click(u"增加(&A)"_s);
    }
    int linkedUnits(qint64 bidder)
    {
        // Counts the bidder's DWGC rows whose DYID is set and non-zero; ifnull makes a NULL DYID
        // count as unlinked.
        return project.count(u"SELECT count(*) FROM DWGC WHERE TBRID=?1 AND ifnull(DYID,0)<>0"_s, {bidder});
    }

    // Declared first so it outlives the workspace: members are destroyed in reverse order, so the
    // workspace goes before the project data it was built on.
    shelltest::ProjectHome project;
    std::unique_ptr<bidreview::ui::ProjectWorkspace> workspace;
    // Not owned; it points into the workspace and is valid only while workspace lives.
    BidderRegistrationScreen* screen = nullptr;
};

} // namespace

TEST_F(RegistrationBidderScreenUi, AddingByNameGivesARowWithAnEmptyProjectRow)
{
    EXPECT_EQ(screen->windowTitle(), u"增加投标人"_s);
    addByName(u"华夏建设有限公司"_s);

    ASSERT_EQ(bidderRows(), 1);
    EXPECT_EQ(bidderCell(0, u"TBR"_s), u"华夏建设有限公司"_s);
    EXPECT_EQ(bidderCell(0, u"GCZJ"_s), QString());
    // After a successful add, the name box is cleared and the new bidder becomes the selected one.
    EXPECT_EQ(screen->nameEdit()->text(), QString());
    const qint64 bidder = bidderNamed(u"华夏建设有限公司"_s);
    EXPECT_EQ(screen->selectedBidder(), bidder);
    // A freshly added bidder starts at the Registration code.
    EXPECT_EQ(fblx(bidder), code::Registration);
    // The project grid lists the control price's one project for the bidder, with no total until a
    // bid file is opened for it; the OpenXMLFile cell holds a button caption, not data.
    ASSERT_EQ(projects().gridModel()->dataRowCount(), 1);
    EXPECT_EQ(projectCell(0, u"XMMC"_s), project.files.controlProjectName);
    EXPECT_EQ(projectCell(0, u"GCZJ"_s), QString());
    EXPECT_EQ(projectCell(0, u"OpenXMLFile"_s), u"打开文件"_s);
}

TEST_F(RegistrationBidderScreenUi, AnEmptyNameIsRefusedWithTheMessage)
{
    // A name of only spaces counts as empty, so the name is trimmed before the check.
    addByName(u"   "_s);
    EXPECT_EQ(project.prompter.messages(), QStringList{u"投标单位名称不能为空"_s});
    // IsYSZJ=0 leaves out the control price's own row, so only bidders are counted.
    EXPECT_EQ(project.count(u"SELECT count(*) FROM TBR WHERE IsYSZJ=0"_s), 0);
}

TEST_F(RegistrationBidderScreenUi, OpeningTheBidFileOfAProjectRowImportsAndMatchesIt)
{
    addByName(u"东南建设集团有限公司"_s);
    const qint64 bidder = bidderNamed(u"东南建设集团有限公司"_s);
    // The next file dialog answers with the demo's fifth bidder file; the prompter hands queued
    // files out in order.
    project.prompter.queueFiles({project.files.bidders[4].file});

    // The row's button opens the file dialog, imports the file for this bidder and matches it
    // against the control price.
    clickCell(projects(), 0, u"OpenXMLFile"_s);

    EXPECT_NE(projectCell(0, u"GCZJ"_s), QString());
    EXPECT_NE(bidderCell(0, u"GCZJ"_s), QString());
    EXPECT_NE(bidderCell(0, u"pcje"_s), QString()) << "the deviation from the control price";
    EXPECT_EQ(fblx(bidder), code::InReview) << "in range of the control price";
    EXPECT_EQ(linkedUnits(bidder), 4);
    // A clean import and match prompts nothing at all.
    EXPECT_TRUE(project.prompter.messages().isEmpty())
        << project.prompter.messages().join(u'|').toStdString();
}

TEST_F(RegistrationBidderScreenUi, AFileThatIsNotXmlIsReportedAndChangesNothing)
{
    addByName(u"甲公司"_s);
    // Plain text under an .xml name, so it is the import, not the file name, that has to reject
    // it.
    const QString broken = project.dir.filePath(u"坏文件.xml"_s);
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("这不是XML");
    file.close();
    project.prompter.queueFiles({broken});

    clickCell(projects(), 0, u"OpenXMLFile"_s);

    // The failure is reported once, with the importer's own message.
    EXPECT_EQ(project.prompter.messages(),
              QStringList{QString::fromUtf16(bidreview::bidfile::kImportFailedMessage)});
    // Nothing is partly kept: no total shows, the status stays at Registration and the bidder has
    // no GCXM rows.
    EXPECT_EQ(projectCell(0, u"GCZJ"_s), QString());
    EXPECT_EQ(fblx(bidderNamed(u"甲公司"_s)), code::Registration);
    EXPECT_EQ(project.count(u"SELECT count(*) FROM GCXM WHERE TBRID=?1"_s, {bidderNamed(u"甲公司"_s)}), 0);
}

TEST_F(RegistrationBidderScreenUi, BatchAddMakesOneBidderPerFileAndSkipsABrokenOne)
{
    const QString broken = project.dir.filePath(u"坏文件.xml"_s);
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // This file begins like a bid file but breaks off, unlike the plain text of the test above.
    file.write("<GCXX><GCMS");
    file.close();
    // One dialog answer holds three files, with the broken one between two good ones, so the test
    // shows that the batch goes on past a failure.
    project.prompter.queueFiles({project.files.bidders[0].file, broken, project.files.bidders[5].file});

    click(u"批量增加(&P)"_s);

    // One bidder for each file that imported; the broken file adds no row.
    ASSERT_EQ(bidderRows(), 2);
    // A batch-added bidder is named after its file's base name.
    const QString name = bidreview::core::FileBaseName(project.files.bidders[0].file);
    EXPECT_EQ(bidderCell(0, u"TBR"_s), name);
    EXPECT_NE(bidderCell(0, u"GCZJ"_s), QString());
    EXPECT_NE(bidderCell(1, u"GCZJ"_s), QString());
    EXPECT_EQ(bidders().currentRow(), 1) << "the last bidder added is selected";
    EXPECT_NE(projectCell(0, u"GCZJ"_s), QString());
    // Two messages, in order: the import failure for the file, then the summary with the skipped
    // file's name appended on a new line.
    EXPECT_EQ(project.prompter.messages(),
              (QStringList{QString::fromUtf16(bidreview::bidfile::kImportFailedMessage),
                           QString::fromUtf16(bidreview::registration::kFilesNotAddedMessage) +
                               u"\n坏文件.xml"_s}));
    // Ordered by id, so row 0 is the first file's bidder and row 1 the sixth file's.
    const auto ids = project.db().query(u"SELECT TBRID, FBLX FROM TBR WHERE IsYSZJ=0 ORDER BY TBRID"_s);
    EXPECT_EQ(ids.valueAt(0, u"FBLX"_s).toInt(), code::InReview);
    EXPECT_EQ(ids.valueAt(1, u"FBLX"_s).toInt(), code::Registration) << "bid above the control price";
}

TEST_F(RegistrationBidderScreenUi, AFileOfAnotherTenderIsAskedAboutAndStaysUnlinked)
{
    // A generated control price for another project with a single unit, so its structure differs
    // from the demo control price; the fixed seed keeps the generated file the same on every run.
    bidreview::samples::ControlPriceShape shape;
    shape.projectName = u"滨江路道路改造工程"_s;
    shape.singleProjects = 1;
    shape.unitProjectsPerSingle = 1;
    shape.divisionsPerUnit = 2;
    shape.itemsPerDivision = 3;
    shape.seed = 91;
    const QString other = project.dir.filePath(u"滨江路道路改造工程.xml"_s);
    bidreview::samples::BidFileWriter::save(bidreview::samples::BidFileBuilder::controlPrice(shape), other);
    project.prompter.queueFiles({other});

    // No answer is queued, so the structure question gets the prompter's default answer, and the
    // check below shows that leaves the bidder with no linked unit.
    click(u"批量增加(&P)"_s);

    // The bidder is still added even though its structure differs.
    ASSERT_EQ(bidderRows(), 1);
    EXPECT_EQ(project.prompter.questions().value(0),
              u"当前投标的工程结构与预算造价文件的不相同，是否按顺序自动匹配？"_s);
    EXPECT_EQ(linkedUnits(screen->selectedBidder()), 0);
}

TEST_F(RegistrationBidderScreenUi, TypedDetailsAreWrittenAtOnceAndAPeriodOfLettersIsZero)
{
    addByName(u"甲公司"_s);
    const qint64 bidder = bidderNamed(u"甲公司"_s);

    // Letters in the period column store 0, not NULL, and the cell shows that zero as blank.
    typeIntoCell(bidders(), 0, u"GQ"_s, u"abc"_s);
    EXPECT_EQ(project.scalar(u"SELECT GQ FROM TBR WHERE TBRID=?1"_s, {bidder}).toDouble(), 0.0);
    EXPECT_FALSE(project.scalar(u"SELECT GQ FROM TBR WHERE TBRID=?1"_s, {bidder}).isNull());
    EXPECT_EQ(bidderCell(0, u"GQ"_s), QString());

    typeIntoCell(bidders(), 0, u"GQ"_s, u"365"_s);
    EXPECT_EQ(bidderCell(0, u"GQ"_s), u"365"_s);
    typeIntoCell(bidders(), 0, u"XMJL"_s, u"王建国"_s);
    // Editing the TBR column renames the bidder; the query below reads the stored name from TBDW.
    typeIntoCell(bidders(), 0, u"TBR"_s, u"甲建筑工程有限公司"_s);
    EXPECT_EQ(project.scalar(u"SELECT XMJL FROM TBR WHERE TBRID=?1"_s, {bidder}).toString(), u"王建国"_s);
    EXPECT_EQ(project.scalar(u"SELECT TBDW FROM TBR WHERE TBRID=?1"_s, {bidder}).toString(),
              u"甲建筑工程有限公司"_s);

    // An emptied name gets the same refusal message as the add box, and the cell falls back to the
    // stored name.
    typeIntoCell(bidders(), 0, u"TBR"_s, QString());
    EXPECT_EQ(project.prompter.messages(), QStringList{u"投标单位名称不能为空"_s});
    EXPECT_EQ(bidderCell(0, u"TBR"_s), u"甲建筑工程有限公司"_s) << "the old name is shown again";
}

TEST_F(RegistrationBidderScreenUi, TypingATenderPriceChecksThePriceLimitsAgain)
{
    // Registered through the batch path, so the bidder starts with a bid total and the InReview
    // status.
    project.prompter.queueFiles({project.files.bidders[4].file});
    click(u"批量增加(&P)"_s);
    const qint64 bidder = screen->selectedBidder();
    ASSERT_EQ(fblx(bidder), code::InReview);
    // A raw status other than InReview is forced into the table, so only a recheck on edit can
    // bring InReview back.
    project.db().execute(u"UPDATE TBR SET FBLX=3 WHERE TBRID=?1"_s, {bidder});

    // Typing a total in the cell runs the price-limit check again against the control price.
    typeIntoCell(bidders(), 0, u"TBBJ"_s, u"2580000"_s);

    EXPECT_EQ(project.scalar(u"SELECT TBBJ FROM TBR WHERE TBRID=?1"_s, {bidder}).toDouble(), 2580000.0);
    EXPECT_EQ(fblx(bidder), code::InReview) << "an in-range total is admitted again";
    // Money is shown with two decimals.
    EXPECT_EQ(bidderCell(0, u"TBBJ"_s), u"2580000.00"_s);
}

TEST_F(RegistrationBidderScreenUi, DeletingSelectedBiddersAsksFirst)
{
    for (const QString& name : {u"甲公司"_s, u"乙公司"_s, u"丙公司"_s})
        addByName(name);
    // Selects rows 0 and 2 through the selection model and leaves row 1 out; one cell per row is
    // enough to select the row for the delete.
    bidders().selectionModel()->clearSelection();
    bidders().selectionModel()->select(bidders().model()->index(0, 1), QItemSelectionModel::Select);
    bidders().selectionModel()->select(bidders().model()->index(2, 1), QItemSelectionModel::Select);

    // Answers are used in order: No for the first delete, which must change nothing, then Yes for
    // the second.
    project.prompter.queueAnswers({Answer::No, Answer::Yes});
    click(u"删除(&D)"_s);
    EXPECT_EQ(bidderRows(), 3);
    click(u"删除(&D)"_s);

    EXPECT_EQ(project.prompter.questions(),
              (QStringList{u"是否确定要删除选择投标人？"_s, u"是否确定要删除选择投标人？"_s}));
    // Only the unselected middle bidder remains.
    ASSERT_EQ(bidderRows(), 1);
    EXPECT_EQ(bidderCell(0, u"TBR"_s), u"乙公司"_s);
    // No GCMS row is left without its bidder, so deleting a bidder also removes its project rows.
    EXPECT_EQ(project.count(u"SELECT count(*) FROM GCMS WHERE TBRID NOT IN (SELECT TBRID FROM TBR)"_s), 0);
}

TEST_F(RegistrationBidderScreenUi, RowButtonsDeleteTheBidderAndCancelOnlyAVoidBid)
{
    addByName(u"甲公司"_s);
    addByName(u"乙公司"_s);
    const qint64 voided = bidderNamed(u"乙公司"_s);
    // The raw FBLX value 2 is written directly; refill makes the grid reload, since a direct
    // database write is not seen until then.
    project.db().execute(u"UPDATE TBR SET FBLX=2 WHERE TBRID=?1"_s, {voided});
    screen->refill();
    const int cancel = ColumnOf(bidders(), u"QXFB"_s);
    // The cancel column has a button only on the row whose status was set.
    EXPECT_FALSE(bidders().gridModel()->hasButton(0, cancel));
    EXPECT_TRUE(bidders().gridModel()->hasButton(1, cancel));

    clickCell(bidders(), 0, u"QXFB"_s);
    EXPECT_TRUE(project.prompter.questions().isEmpty()) << "no button, no action";

    // Yes answers the cancel question; the status then leaves VoidBid and the button disappears
    // from the row.
    project.prompter.queueAnswers({Answer::Yes});
    clickCell(bidders(), 1, u"QXFB"_s);
    EXPECT_EQ(project.prompter.questions(),
              QStringList{QString::fromUtf16(bidreview::review::kCancelVoidQuestion)});
    EXPECT_NE(fblx(voided), code::VoidBid);
    EXPECT_FALSE(bidders().gridModel()->hasButton(1, cancel));

    project.prompter.queueAnswers({Answer::Yes});
    // The delete button of row 0 asks its own question, which is the last one recorded.
    clickCell(bidders(), 0, u"DeleteXM"_s);
    EXPECT_EQ(project.prompter.questions().last(),
              QString::fromUtf16(bidreview::registration::kDeleteBidderQuestion));
    ASSERT_EQ(bidderRows(), 1);
    EXPECT_EQ(bidderCell(0, u"TBR"_s), u"乙公司"_s);
}

TEST_F(RegistrationBidderScreenUi, SelectionSurvivesARefillAndTheRejectTickIsHiddenOnEachShowing)
{
    for (const QString& name : {u"甲公司"_s, u"乙公司"_s, u"丙公司"_s})
        addByName(name);
    // Selects the middle bidder; after refill reloads the grid, the same bidder must still be
    // selected.
    bidders().selectGridRow(1);
    Settle();
    screen->refill();
    EXPECT_EQ(screen->selectedBidder(), bidderNamed(u"乙公司"_s));

    // The fjtb tick column exists but starts hidden.
    const int tick = ColumnOf(bidders(), u"fjtb"_s);
    ASSERT_GE(tick, 0);
    EXPECT_TRUE(bidders().isColumnHidden(tick));
    // The column list is copied, the tick column is shown, and the list is applied back, as a
    // user's column setting would be.
    auto columns = bidders().gridModel()->columns();
    columns[size_t(tick)].Showed = true;
    bidders().applyColumns(columns);
    screen->refill();
    EXPECT_TRUE(bidders().gridModel()->isChecked(1, tick)) << "a new bidder is rejected at registration";
    // Unticking through the model with CheckStateRole writes at once and moves the bidder to
    // InReview.
    bidders().gridModel()->setData(bidders().model()->index(1, tick), Qt::Unchecked, Qt::CheckStateRole);
    Settle();
    EXPECT_EQ(fblx(bidderNamed(u"乙公司"_s)), code::InReview);

    // Hiding and showing the screen again hides the tick column, whatever the earlier column
    // setting was.
    screen->hide();
    screen->show();
    Settle();
    EXPECT_TRUE(bidders().isColumnHidden(tick));
}

TEST_F(RegistrationBidderScreenUi, ExportWritesAWorkbookAndTheImportsAreOffered)
{
    addByName(u"甲公司"_s);
    // The chosen name has no extension; the export appends .xlsx, as the path opened below shows.
    const QString chosen = project.dir.filePath(u"导出/投标单位"_s);
    // The folder is made first because the export is given a path inside it.
    QDir().mkpath(project.dir.filePath(u"导出"_s));
    project.prompter.queueFiles({chosen});

    click(u"导出Excel"_s);

    QFile file(chosen + u".xlsx"_s);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An xlsx workbook is a zip archive, so the file must begin with the zip local-header
    // signature.
    EXPECT_TRUE(file.read(4) == QByteArray("PK\x03\x04", 4));
    // After an export, both import buttons are enabled.
    EXPECT_TRUE(screen->button(u"导入Excel"_s)->isEnabled());
    EXPECT_TRUE(screen->button(u"导入与预算价工程结构不一致XML文件"_s)->isEnabled());
}

TEST_F(RegistrationBidderScreenUi, BatchImportOpensItsDialogAndRefillsAfterwards)
{
    // The handler runs while the dialog is modal, so the bidder is registered before the click
    // returns.
    shelltest::ModalAnswerer answerer;
    QString opened;
    answerer.setDialogHandler([&](QDialog* dialog) {
        opened = dialog->windowTitle();
        // What the dialog would import: a bidder registered while it is open.
        bidreview::registration::RegisterBidder(project.db(), u"批量公司"_s);
        dialog->reject();
    });
    click(u"批量导入投标人..."_s);
    EXPECT_EQ(opened, u"批量导入投标人"_s);
    // The dialog was rejected, but the screen still refills afterwards and shows the bidder
    // registered meanwhile.
    ASSERT_EQ(bidderRows(), 1);
    EXPECT_EQ(bidderCell(0, u"TBR"_s), u"批量公司"_s);
}

// At the main window's first size every row action can be clicked without scrolling, and the features
// not offered yet say so on their buttons.
TEST(RegistrationBidderScreenInMainWindow, EveryActionColumnIsInSightAtTheDefaultSize)
{
    // Uses the filled demo project; the startup delay is zeroed and the size check pins the layout
    // that the column positions below are measured against.
    shelltest::ProjectHome project(true);
    bidreview::ui::MainWindow window(*project.data);
    window.setStartupDelay(0);
    window.show();
    ASSERT_EQ(window.size(), QSize(1180, 780));
    bidreview::ui::ProjectWorkspace* workspace = window.openWorkspace();
    ASSERT_NE(workspace, nullptr);
    // For each action field the grid has, the column's right edge must lie within the viewport
    // width; fields a grid lacks are skipped.
    auto actionsInSight = [](const GridView& grid) {
        for (const QString& field : {u"DeleteXM"_s, u"QXFB"_s, u"MatchXM"_s, u"OpenXMLFile"_s}) {
            const int c = ColumnOf(grid, field);
            if (c < 0)
                continue;
            EXPECT_LE(grid.columnViewportPosition(c) + grid.columnWidth(c), grid.viewport()->width())
                << field.toStdString() << " is pushed off " << grid.gridName().toStdString();
        }
    };
    workspace->clickItem(bidreview::ui::ProjectWorkspace::Preparation, 2); // "预算造价文件"
    Settle();
    ASSERT_NE(workspace->currentScreen(), nullptr);
    // The control project grid is found by its object name.
    auto* controlProjects = workspace->currentScreen()->findChild<GridView*>(u"asgYSZJ"_s);
    ASSERT_NE(controlProjects, nullptr);
    actionsInSight(*controlProjects);

    workspace->clickItem(bidreview::ui::ProjectWorkspace::Preparation, 4); // "投标人"
    auto* screen = qobject_cast<BidderRegistrationScreen*>(workspace->currentScreen());
    ASSERT_NE(screen, nullptr);
    Settle();
    actionsInSight(*screen->bidderGrid());
    actionsInSight(*screen->projectGrid());
    // A header length equal to the viewport width means the columns fill the project grid exactly.
    EXPECT_EQ(screen->projectGrid()->horizontalHeader()->length(), screen->projectGrid()->viewport()->width())
        << "no empty strip right of the project rows";
    // Every caption listed here must have a button, and that button must be enabled.
    for (const QString& caption : {u"导入与预算价工程结构不一致XML文件"_s}) {
        QPushButton* pending = screen->button(caption);
        ASSERT_NE(pending, nullptr);
        EXPECT_TRUE(pending->isEnabled());
    }
}

// Renders the screen with the demo project for a person to look at. Runs only when BIDREVIEW_SHOTS_DIR
// names the folder to write the pictures to.
TEST(RegistrationBidderScreenShots, RenderTheScreenWithTheDemoProject)
{
    const QString folder = shelltest::ShotsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "BIDREVIEW_SHOTS_DIR not set";
    shelltest::ProjectHome project(true);
    project.data->setControlPriceId(bidreview::registration::ControlPriceId(project.db()));
    // Writes the raw FBLX value 2 on the TBR row just below the highest id, so one row shows a
    // different state in the pictures.
    project.db().execute(u"UPDATE TBR SET FBLX=2 WHERE TBRID=(SELECT max(TBRID) - 1 FROM TBR)"_s);
    // Fills the detail columns of every bidder row, so the pictures show populated cells.
    project.db().execute(u"UPDATE TBR SET XMJL='张建华', ZL='合格', GQ=365, TBBZJ=50000 WHERE IsYSZJ=0"_s);
    bidreview::ui::ProjectWorkspace workspace(*project.data, project.settings);
    workspace.resize(1400, 760);
    workspace.show();
    workspace.clickItem(bidreview::ui::ProjectWorkspace::Preparation, 4); // "投标人"
    auto* screen = qobject_cast<BidderRegistrationScreen*>(workspace.currentScreen());
    ASSERT_NE(screen, nullptr);
    screen->bidderGrid()->selectGridRow(1);
    Settle();
    EXPECT_TRUE(workspace.grab().save(folder + u"/addtbr-workspace.png"_s));
    EXPECT_TRUE(screen->grab().save(folder + u"/addtbr-screen.png"_s));
    // The queued file answers the export's save dialog, so the workbook is written next to the
    // pictures.
    project.prompter.queueFiles({folder + u"/addtbr-export.xlsx"_s});
    screen->exportSpreadsheet();
}
