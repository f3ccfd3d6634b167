/*
 * Tests the import of bid files for registered bidders. The first group imports a single file with
 * ImportBidderFile. A parameterized group checks that three import entry points parse the file
 * before they write. Batch tests search a bill data folder tree and import from it, including
 * bidder names that are already registered, and two folder-name helpers are checked at the end.
 * The fixtures build on a RegistrationFixture that provides the database, writes files and records
 * what its prompter showed and asked. Tests read the bidder's FBLX value back, along with counts
 * of rows with a nonzero DYID, to see whether a bid was matched and admitted.
 */
#include "ParamNames.h"
#include "RegistrationFixture.h"

#include "bidfile/BidFileImport.h"
#include "registration/BatchImport.h"
#include "registration/BidderFolders.h"
#include "registration/BidderImport.h"
#include "registration/BidderRegistration.h"
#include "registration/BiddersFromFiles.h"
#include "registration/ControlProject.h"
#include "review/status/RejectionCode.h"

#include <functional>
#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::bidfile;
using namespace bidreview::core;
using namespace bidreview::samples;
using namespace bidreview::registration;
using namespace bidreview::registrationtest;
namespace code = bidreview::review::RejectionCode;

namespace {

// Registers one control-price project and one bidder. SetUp runs before every test, so each test
// starts from a fresh fixture.
class RegistrationImport : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The description is kept so that tests can write bidder copies that share the control
        // price's structure.
        control = SmallControlPrice();
        controlProject = f.addControlProject(control);
        bidder = RegisterBidder(f.db(), QStringLiteral("甲建筑公司"));
        // This is the project row that registering the bidder created, looked up by bidder.
        // Imports for this bidder are directed at it.
        project = f.scalar(QStringLiteral("SELECT XMID FROM GCMS WHERE TBRID=?1"), {bidder}).toLongLong();
    }

    // Reads the bidder's FBLX value so tests can compare it with RejectionCode values: InReview
    // after an admitted import, Registration when the bidder stays rejected.
    int rejectionCode()
    {
        return f.scalar(QStringLiteral("SELECT FBLX FROM TBR WHERE TBRID=?1"), {bidder}).toInt();
    }
    // ifnull turns a NULL DYID into 0, so rows that were never matched are not counted alongside
    // those with DYID 0.
    int linkedRows(const QString& table)
    {
        return f.count(table, QStringLiteral("TBRID=?1 AND ifnull(DYID,0)<>0"), {bidder});
    }

    // Provides the database, the writing of bid files and the recording prompter used by every
    // helper here.
    RegistrationFixture f;
    BidDescription control;
    qint64 controlProject = 0;
    qint64 bidder = 0;
    qint64 project = 0;
};

} // namespace

// The bidder copy has the control price's structure, so every row of it gets linked. The expected
// counts 1, 1, 2 and 6 are the sizes of that structure, table by table.
TEST_F(RegistrationImport, ImportedBidInRangeIsMatchedAndAdmitted)
{
    const QString file =
        f.writeBid(BidderCopy(control, QStringLiteral("甲建筑公司")), QStringLiteral("甲.xml"));

    // Empty options are passed, and the bidder's registered project is the target.
    const BidderImportResult result = ImportBidderFile(f.db(), bidder, project, file, {}, f.prompter());

    ASSERT_TRUE(result.ok()) << result.failure.toStdString();
    EXPECT_EQ(result.projectId, project);
    EXPECT_EQ(rejectionCode(), code::InReview);
    EXPECT_EQ(linkedRows(QStringLiteral("GCXM")), 1);
    EXPECT_EQ(linkedRows(QStringLiteral("DWGC")), 1);
    EXPECT_EQ(linkedRows(QStringLiteral("FB")), 2);
    EXPECT_EQ(linkedRows(QStringLiteral("FBFX")), 6);
    EXPECT_TRUE(f.prompter().questions().isEmpty()) << "the structure is the control price's: nothing to ask";
}

// The factor 1.2 passed to BidderCopy is what sets this bid apart from the plain copy above. It
// leaves the code at Registration, yet its six FBFX rows are still linked.
TEST_F(RegistrationImport, BidAboveTheControlPriceStaysRejectedButIsMatched)
{
    const QString file =
        f.writeBid(BidderCopy(control, QStringLiteral("甲建筑公司"), 1.2), QStringLiteral("甲.xml"));
    ASSERT_TRUE(ImportBidderFile(f.db(), bidder, project, file, {}, f.prompter()).ok());
    EXPECT_EQ(rejectionCode(), code::Registration);
    EXPECT_EQ(linkedRows(QStringLiteral("FBFX")), 6);
}

// A file that cannot be read produces exactly one message and no question. It leaves the code at
// Registration and writes no GCXM rows.
TEST_F(RegistrationImport, FailedImportStopsThereWithCodeThreeAndNoMatching)
{
    const QString broken = f.writeBroken(QStringLiteral("甲.xml"));

    const BidderImportResult result = ImportBidderFile(f.db(), bidder, project, broken, {}, f.prompter());

    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.failure.isEmpty());
    EXPECT_EQ(f.prompter().messages(), QStringList{QString::fromUtf16(kImportFailedMessage)});
    EXPECT_TRUE(f.prompter().questions().isEmpty());
    EXPECT_EQ(rejectionCode(), code::Registration);
    EXPECT_EQ(f.count(QStringLiteral("GCXM"), QStringLiteral("TBRID=?1"), {bidder}), 0);
    // GCZJ on the project row is still NULL, so a failed import writes nothing to the project row
    // either.
    EXPECT_TRUE(f.scalar(QStringLiteral("SELECT GCZJ FROM GCMS WHERE XMID=?1"), {project}).isNull());
}

// The second import targets the same bidder and project. Its failure must leave behind the code
// and the links that the first import set.
TEST_F(RegistrationImport, FailedReimportKeepsTheEarlierBidItsLinksAndItsCode)
{
    const QString good =
        f.writeBid(BidderCopy(control, QStringLiteral("甲建筑公司")), QStringLiteral("甲.xml"));
    ASSERT_TRUE(ImportBidderFile(f.db(), bidder, project, good, {}, f.prompter()).ok());
    const QString broken = f.writeBroken(QStringLiteral("甲-坏.xml"));

    EXPECT_FALSE(ImportBidderFile(f.db(), bidder, project, broken, {}, f.prompter()).ok());

    EXPECT_EQ(rejectionCode(), code::InReview);
    EXPECT_EQ(linkedRows(QStringLiteral("FBFX")), 6);
}

TEST_F(RegistrationImport, AFileWithoutProjectIsReportedToo)
{
    // writeBroken is used here only to obtain a path. The file is then overwritten with an empty
    // JSXM element, which is well-formed XML but holds no project.
    QString path = f.writeBroken(QStringLiteral("空.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<JSXM></JSXM>");
    file.close();

    const BidderImportResult result = ImportBidderFile(f.db(), bidder, project, path, {}, f.prompter());

    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.failure.isEmpty());
    // This failure is reported with the same single message as a file that cannot be parsed.
    EXPECT_EQ(f.prompter().messages(), QStringList{QString::fromUtf16(kImportFailedMessage)});
    EXPECT_EQ(rejectionCode(), code::Registration);
}

namespace {

// A single import entry point, named by label, checked against the same broken file.
struct ReadFirstCase
{
    const char* label;
    // Imports the file for a registered bidder one way; returns the reason the import failed.
    std::function<QString(store::Database& db, qint64 bidder, const QString& file, Prompter& prompter)>
        import;
};
// Lets gtest print a case by its label.
BIDREVIEW_PRINT_CASE_LABEL(ReadFirstCase);

class RegistrationReadsFirst : public ::testing::TestWithParam<ReadFirstCase>
{
};

} // namespace

// The file is read and parsed before the unit of work takes the write lock: a file that cannot be
// read is told at once, however long someone else writes to the project.
TEST_P(RegistrationReadsFirst, ABrokenFileIsToldWhileAnotherConnectionWrites)
{
    // A plain fixture is used here because only a registered bidder is needed, with no control
    // project.
    RegistrationFixture f;
    const qint64 bidder = RegisterBidder(f.db(), QStringLiteral("甲建筑公司"));
    const QString broken = f.writeBroken(QStringLiteral("甲.xml"));
    // A second connection to the same database file. BEGIN IMMEDIATE takes the write lock and
    // holds it until the ROLLBACK below, so an import that tried to write before parsing would
    // meet the held lock instead of the parse error.
    store::Database other(f.db().path());
    other.executeScript(QStringLiteral("BEGIN IMMEDIATE"));

    QString failure;
    // The import must return its failure rather than throw while the other connection holds the
    // lock.
    EXPECT_NO_THROW(failure = GetParam().import(f.db(), bidder, broken, f.prompter()));

    // The lock is released only after the import has returned.
    other.executeScript(QStringLiteral("ROLLBACK"));
    // The failure text carries the parser's own wording, which shows the file was actually parsed.
    EXPECT_TRUE(failure.contains(QStringLiteral("XML 格式错误"))) << failure.toStdString();
    EXPECT_TRUE(f.prompter().messages().contains(QString::fromUtf16(kImportFailedMessage)));
}

INSTANTIATE_TEST_SUITE_P(
    RegistrationImports, RegistrationReadsFirst,
    ::testing::Values(ReadFirstCase{"a bidder's file",
                                    [](store::Database& db, qint64 bidder, const QString& file, Prompter& p) {
                                        // Project 0 is passed, so no registered project row is
                                        // named.
                                        return ImportBidderFile(db, bidder, 0, file, {}, p).failure;
                                    }},
                      ReadFirstCase{"bidders from files",
                                    [](store::Database& db, qint64, const QString& file, Prompter& p) {
                                        // value(0) yields an empty string when no failure was
                                        // recorded, so the contains check fails instead of reading
                                        // out of range.
                                        return AddBiddersFromFiles(db, {file}, {}, p).failures.value(0);
                                    }},
                      ReadFirstCase{
                          "a control-price project",
                          [](store::Database& db, qint64, const QString& file, Prompter& p) {
                              return AddControlProject(db, QStringLiteral("教学楼"), file, {}, p).failure;
                          }}),
    bidreview::test::NameFromLabel());

namespace {

// A bill data folder with the control price in the tenderee folder and one folder per bidder.
class RegistrationBatch : public RegistrationImport
{
  protected:
    void SetUp() override
    {
        // Keeps the base fixture's control project and bidder, which is why the control price's
        // dyid is known to the search.
        RegistrationImport::SetUp();
        // The base folder carries a trailing backslash on purpose; billDataPath is expected to
        // drop it, as the last test shows.
        folders = {f.folder() + QStringLiteral("/base\\"), QStringLiteral("ZB2024-01"),
                   QStringLiteral("清单数据文件"), QStringLiteral("招标")};
        // root names the same bill data folder as folders, in the relative form that writeBid is
        // given.
        root = QStringLiteral("base/ZB2024-01/清单数据文件/");
        // The control price sits in the tenderee folder, which the search must leave out.
        f.writeBid(control, root + QStringLiteral("招标/教学楼(控制价).xml"));
        f.writeBid(BidderCopy(control, QStringLiteral("乙建设集团")),
                   root + QStringLiteral("乙建设集团/教学楼(投标报价).xml"));
        // A second bidder whose copy is built with the factor 0.9.
        f.writeBid(BidderCopy(control, QStringLiteral("丙建工"), 0.9),
                   root + QStringLiteral("丙建工/教学楼(投标).xml"));
    }

    BatchImportFolders folders;
    QString root;
};

} // namespace

TEST_F(RegistrationBatch, SearchSkipsTheTendereeFolderAndAssignsFilesByName)
{
    // An extra file whose name matches no control-price project.
    f.writeBid(control, root + QStringLiteral("丙建工/附属工程.xml"));

    const BidderFileList list = SearchBidderFiles(folders, ControlProjects(f.db()));

    // Two bidders are found because the tenderee folder is skipped. Their order is not fixed, so
    // the index of 丙建工 is looked up by name.
    ASSERT_EQ(list.bidders().size(), 2);
    const int third = list.bidders()[0].tbrmc == QStringLiteral("丙建工") ? 0 : 1;
    EXPECT_EQ(list.bidders()[third].tbrmc, QStringLiteral("丙建工"));
    EXPECT_EQ(list.bidders()[1 - third].tbrmc, QStringLiteral("乙建设集团"));
    const QList<BidderFileEntry>& files = list.bidders()[third].files;
    ASSERT_EQ(files.size(), 2);
    EXPECT_TRUE(files[0].tbrFileName.endsWith(QStringLiteral("丙建工/教学楼(投标).xml")));
    // The control-project name comes from the file name with its suffix dropped, as
    // ControlProjectNameOfFile does: 教学楼(投标) gives 教学楼.
    EXPECT_EQ(files[0].zbrFileName, QStringLiteral("教学楼"));
    // The file is assigned to the control project whose name it matches, and it is ticked for
    // import.
    EXPECT_EQ(files[0].dyid, controlProject);
    EXPECT_TRUE(files[0].isImport);
    EXPECT_EQ(files[1].dyid, 0) << "附属工程 has no control-price project";
    EXPECT_TRUE(files[1].zbrFileName.isEmpty());
}

TEST_F(RegistrationBatch, UnassignedTickedFileStopsTheImportBeforeAnything)
{
    f.writeBid(control, root + QStringLiteral("丙建工/附属工程.xml"));
    // The bidder count is taken before the import so the test can show that nothing was
    // registered.
    const int biddersBefore = f.count(QStringLiteral("TBR"));

    const BatchImportResult result =
        StartBatchImport(f.db(), SearchBidderFiles(folders, ControlProjects(f.db())), {}, f.prompter());

    EXPECT_FALSE(result.started);
    ASSERT_GE(result.unassignedBidder, 0);
    // unassignedFile is the index of 附属工程 within its bidder's files, the same index 1 that the
    // search test found.
    EXPECT_EQ(result.unassignedFile, 1);
    EXPECT_EQ(f.prompter().messages(), QStringList{QString::fromUtf16(kUnassignedFileMessage)});
    EXPECT_EQ(f.count(QStringLiteral("TBR")), biddersBefore);
}

TEST_F(RegistrationBatch, ImportsTickedBiddersMatchesThemAndGoesOnAfterAFailure)
{
    // A third bidder folder whose only file is broken.
    f.writeBroken(root + QStringLiteral("丁公司/教学楼.xml"));
    const BidderFileList list = SearchBidderFiles(folders, ControlProjects(f.db()));
    ASSERT_EQ(list.bidders().size(), 3);
    // The bidder order of the list is not fixed, so indices are found by name. The result's
    // bidders share the list's indices.
    const auto indexOf = [&](const QString& name) {
        for (int i = 0; i < list.bidders().size(); ++i)
            if (list.bidders()[i].tbrmc == name)
                return i;
        return -1;
    };
    const int broken = indexOf(QStringLiteral("丁公司"));
    const int good = indexOf(QStringLiteral("乙建设集团"));
    QStringList states;

    const BatchImportResult result =
        StartBatchImport(f.db(), list, {}, f.prompter(), [&](int b, int file, const QString& state) {
            states << QStringLiteral("%1/%2 %3").arg(b).arg(file).arg(state);
        });

    ASSERT_TRUE(result.started);
    ASSERT_EQ(result.bidders.size(), 3);
    // Two files are imported, from 乙建设集团 and 丙建工, and 丁公司's file is the one failure. The batch
    // carries on past it.
    EXPECT_EQ(result.importedFiles, 2);
    EXPECT_EQ(result.failures.size(), 1);
    EXPECT_TRUE(states.contains(QStringLiteral("%1/0 导入失败").arg(broken)));
    EXPECT_TRUE(states.contains(QStringLiteral("%1/-1 已完成").arg(good)));
    // The completion message is shown after the last bidder.
    EXPECT_EQ(f.prompter().messages().last(), QString::fromUtf16(kBatchImportDoneMessage));
    const auto codeOf = [&](int index) {
        return f.scalar(QStringLiteral("SELECT FBLX FROM TBR WHERE TBRID=?1"), {result.bidders[index]})
            .toInt();
    };
    EXPECT_EQ(codeOf(good), code::InReview);
    EXPECT_EQ(codeOf(broken), code::Registration) << "丁公司 has no bid";
    EXPECT_EQ(f.count(QStringLiteral("FBFX"), QStringLiteral("TBRID=?1 AND DYID<>0"), {result.bidders[good]}),
              6);
    // A single GCMS row means the import reused the project row made by registration instead of
    // adding another.
    EXPECT_EQ(f.count(QStringLiteral("GCMS"), QStringLiteral("TBRID=?1"), {result.bidders[good]}), 1)
        << "the file went into the registered project row";
}

namespace {

struct RegisteredCase
{
    const char* label;
    // The batch option for bidders whose names are already registered.
    RegisteredBidders choice;
    // The answer queued on the prompter. It only matters when the choice is Ask.
    Prompter::Answer answer;
    // Whether one question is expected.
    bool asked;
    // Whether registered names end up with a second TBR row.
    bool importedAgain;
};
BIDREVIEW_PRINT_CASE_LABEL(RegisteredCase);

class RegistrationBatchRegistered : public RegistrationBatch,
                                    public ::testing::WithParamInterface<RegisteredCase>
{
  protected:
    // Compared as the column compares names: ASCII case ignored.
    int named(const QString& name)
    {
        // Counts TBR rows whose TBR column equals name, so the registered ABC建工 and the folder's
        // Abc建工 count as the same name.
        return f.count(QStringLiteral("TBR"), QStringLiteral("TBR=?1"), {name});
    }
};

} // namespace

// A rerun of the batch would register every bidder a second time, each then ranked as a bid of its own.
TEST_P(RegistrationBatchRegistered, RegisteredNamesAreSkippedUnlessChosenAgain)
{
    // A third bidder folder whose name differs from a registered name only in ASCII case.
    f.writeBid(BidderCopy(control, QStringLiteral("Abc建工"), 0.92),
               root + QStringLiteral("Abc建工/教学楼.xml"));
    RegisterBidder(f.db(), QStringLiteral("乙建设集团"));
    RegisterBidder(f.db(), QStringLiteral("ABC建工")); // names compare without regard to case
    // The three bidders are 乙建设集团, 丙建工 and Abc建工. Only 丙建工 is new.
    const BidderFileList list = SearchBidderFiles(folders, ControlProjects(f.db()));
    ASSERT_EQ(list.bidders().size(), 3);
    const int biddersBefore = f.count(QStringLiteral("TBR"));
    QStringList stateAtQuestion;
    // Records, at the moment the question is asked, whether a transaction is open and how many TBR
    // rows exist.
    f.prompter().onQuestion([&](const QString&) {
        stateAtQuestion
            << QStringLiteral("%1 %2").arg(f.db().inTransaction()).arg(f.count(QStringLiteral("TBR")));
    });
    // The one answer stays unused in the cases that ask nothing.
    f.prompter().queueAnswers({GetParam().answer});
    QStringList states;

    BatchImportOptions options;
    options.registered = GetParam().choice;
    const BatchImportResult result =
        StartBatchImport(f.db(), list, options, f.prompter(), [&](int b, int file, const QString& state) {
            states << QStringLiteral("%1/%2 %3").arg(b).arg(file).arg(state);
        });

    ASSERT_TRUE(result.started);
    if (GetParam().asked) {
        ASSERT_EQ(f.prompter().questions().size(), 1);
        const QString question = f.prompter().questions().first();
        EXPECT_TRUE(question.startsWith(QString::fromUtf16(kRegisteredBiddersQuestion)))
            << question.toStdString();
        EXPECT_TRUE(question.endsWith(QString::fromUtf16(kImportAgainQuestion))) << question.toStdString();
        // Each registered name stands on a line of its own, spelled as its folder spells it.
        EXPECT_TRUE(question.contains(QStringLiteral("\n乙建设集团\n")));
        EXPECT_TRUE(question.contains(QStringLiteral("\nAbc建工\n")));
        EXPECT_FALSE(question.contains(QStringLiteral("丙建工")));
        // Expected: "0" for no open transaction, followed by the unchanged bidder count.
        EXPECT_EQ(stateAtQuestion, QStringList{QStringLiteral("0 %1").arg(biddersBefore)})
            << "asked before anything is imported, with no transaction open";
    } else {
        EXPECT_TRUE(f.prompter().questions().isEmpty());
    }
    // Importing again adds a second row for each registered name, while 丙建工 is imported once in
    // every case.
    const int copies = GetParam().importedAgain ? 2 : 1;
    EXPECT_EQ(named(QStringLiteral("乙建设集团")), copies);
    EXPECT_EQ(named(QStringLiteral("Abc建工")), copies);
    EXPECT_EQ(named(QStringLiteral("丙建工")), 1);
    // result.bidders holds all three bidders when they are imported again, and only 丙建工 otherwise.
    EXPECT_EQ(result.bidders.size(), GetParam().importedAgain ? 3 : 1);
    EXPECT_TRUE(result.failures.isEmpty());
    ASSERT_EQ(result.skipped.size(), GetParam().importedAgain ? 0 : 2);
    // Every skipped index is reported to the callback with file -1 and the skipped state, and none
    // of them is the new bidder.
    for (const int skipped : result.skipped) {
        EXPECT_NE(list.bidders().at(skipped).tbrmc, QStringLiteral("丙建工"));
        EXPECT_TRUE(
            states.contains(QStringLiteral("%1/-1 %2").arg(skipped).arg(QString::fromUtf16(kSkippedState))))
            << states.join(u'|').toStdString();
    }
}

// Skip with Yes and ImportAgain with No show that a queued answer is ignored when the choice does
// not ask.
INSTANTIATE_TEST_SUITE_P(RegistrationBatch, RegistrationBatchRegistered,
                         ::testing::Values(RegisteredCase{"asked and answered no", RegisteredBidders::Ask,
                                                          Prompter::Answer::No, true, false},
                                           RegisteredCase{"asked and answered yes", RegisteredBidders::Ask,
                                                          Prompter::Answer::Yes, true, true},
                                           RegisteredCase{"skipped without asking", RegisteredBidders::Skip,
                                                          Prompter::Answer::Yes, false, false},
                                           RegisteredCase{"imported again without asking",
                                                          RegisteredBidders::ImportAgain,
                                                          Prompter::Answer::No, false, true}),
                         bidreview::test::NameFromLabel());

TEST(RegistrationFolders, ControlProjectNameOfFileDropsOneSuffixOfEachKindInOrder)
{
    // The expectations fit one pass that tries (投标), then (投标报价), then (控制价), each at most once
    // from the end. So (投标)(投标报价) keeps (投标). Full-width parentheses are not stripped, .XML is
    // dropped regardless of case, only the last extension goes, and either separator ends the
    // folder part.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\bids\\教学楼(投标报价).xml", "教学楼"},
        {"/bids/教学楼(投标).xml", "教学楼"},
        {"教学楼(控制价).XML", "教学楼"},
        {"教学楼(投标报价)(投标).xml", "教学楼"},
        {"教学楼(控制价)(投标报价).xml", "教学楼"},
        {"教学楼(投标)(投标报价).xml", "教学楼(投标)"},
        {"教学楼（投标报价）.xml", "教学楼（投标报价）"},
        {"a.b.xml", "a.b"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(ControlProjectNameOfFile(QString::fromUtf8(path)), QString::fromUtf8(name)) << path;
}

TEST(RegistrationFolders, BillDataPathDropsTheTrailingSeparatorOfTheBase)
{
    // The backslashes of the base become forward slashes, and its trailing separator leaves no
    // doubled slash.
    const BatchImportFolders folders{QStringLiteral("D:\\xml\\"), QStringLiteral("ZB01"),
                                     QStringLiteral("清单数据文件"), QStringLiteral("招标")};
    EXPECT_EQ(folders.billDataPath(), QStringLiteral("D:/xml/ZB01/清单数据文件"));
    EXPECT_EQ(folders.tendererPath(), QStringLiteral("D:/xml/ZB01/清单数据文件/招标"));
}
