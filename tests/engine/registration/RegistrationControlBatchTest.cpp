/*
 * Tests the batch import of control-price files from the tenderee folder. ControlBatchFixture
 * builds a database with the control project 旧楼 and one bidder whose priced copy of it is
 * imported, and it fills BatchImportFolders. Each test writes files under tendererPath and calls
 * ImportControlPriceFiles through run. With default options the old control price and the bidders
 * are replaced; with {false, false} both are kept, and the bidder gains a linked row per new
 * project. Parameterised cases check that any bad file leaves the database untouched, and that a
 * missing or XML-less folder is reported before anything starts.
 */
#include "ParamNames.h"
#include "RegistrationFixture.h"

#include "bidfile/BidFileImport.h"
#include "registration/BidderImport.h"
#include "registration/BidderRegistration.h"
#include "registration/ControlBatchImport.h"
#include "registration/ControlProject.h"
#include "review/status/RejectionCode.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::bidfile;
using namespace bidreview::core;
using namespace bidreview::samples;
using namespace bidreview::registration;
using namespace bidreview::registrationtest;

namespace {

// A project with one control-price project 旧楼 and one bidder that has priced it, and the folder
// layout of the batch import next to it (still without files).
struct ControlBatchFixture : RegistrationFixture
{
    BatchImportFolders folders;
    qint64 oldProject = 0;
    qint64 bidder = 0;

    explicit ControlBatchFixture(double bidderFactor = 0.95)
    {
        // The base folder ends in a backslash inside a forward-slash path, and the tests below
        // still expect the files under tendererPath to be found.
        folders.baseFolder = folder() + QStringLiteral("/电子标\\");
        folders.tenderNumber = QStringLiteral("ZB-2024-01");
        folders.billDataFolder = QStringLiteral("清单数据文件");
        folders.tendererFolder = QStringLiteral("招标");
        const BidDescription old = SmallControlPrice(QStringLiteral("旧楼"), 3);
        oldProject = addControlProject(old);
        bidder = RegisterBidder(db(), QStringLiteral("甲建筑公司"));
        const qint64 row =
            scalar(QStringLiteral("SELECT XMID FROM GCMS WHERE TBRID=?1"), {bidder}).toLongLong();
        const QString file = writeBid(BidderCopy(old, QStringLiteral("甲建筑公司"), bidderFactor),
                                      QStringLiteral("甲建筑公司.xml"));
        // Throwing fails the test before any check runs, rather than letting it run on a fixture
        // without an imported bidder.
        if (!ImportBidderFile(db(), bidder, row, file, {}, prompter()).ok())
            throw std::runtime_error("the bidder's file did not import");
    }

    // A file of the tenderee folder, given by its path below it.
    QString tendererFile(const QString& name) const
    {
        // Gives a path relative to the fixture folder, the form writeBid expects, since writeBid
        // joins it back onto that folder.
        return QDir(folder()).relativeFilePath(folders.tendererPath() + u'/' + name);
    }

    ControlBatchResult run(ControlBatchOptions options = {})
    {
        return ImportControlPriceFiles(db(), folders, options, {}, prompter());
    }

    QStringList controlProjectNames()
    {
        QStringList names;
        // Names come in the order ControlProjects returns them; the tests compare lists with ==,
        // so they pin that order too.
        for (const ControlProjectRow& row : ControlProjects(db()))
            names << row.name;
        return names;
    }
};

} // namespace

TEST(RegistrationControlBatch, EveryXmlFileOfTheTendererFolderReplacesTheControlPriceAndTheBidders)
{
    ControlBatchFixture f;
    const BidDescription first = SmallControlPrice(QStringLiteral("教学楼"), 7);
    const BidDescription second = SmallControlPrice(QStringLiteral("实验楼"), 8);
    f.writeBid(first, f.tendererFile(QStringLiteral("教学楼(控制价).xml")));
    f.writeBid(second, f.tendererFile(QStringLiteral("实验楼.xml")));
    // Not read: files of subfolders and files that are not XML.
    f.writeBid(second, f.tendererFile(QStringLiteral("旧版/实验楼.xml")));
    f.writeBroken(f.tendererFile(QStringLiteral("说明.txt")));

    // Counting messages before the run lets the last check prove that a fully successful batch
    // shows no message at all.
    const qsizetype messagesBefore = f.prompter().messages().size();

    const ControlBatchResult result = f.run();

    ASSERT_TRUE(result.ok()) << result.failures.join(u'\n').toStdString();
    EXPECT_EQ(result.controlId, ControlPriceId(f.db()));
    EXPECT_EQ(result.projects.size(), 2);
    // 实验楼 comes before 教学楼 here: this is the order ControlProjects returns, not the order the
    // files were written.
    EXPECT_EQ(f.controlProjectNames(), (QStringList{QStringLiteral("实验楼"), QStringLiteral("教学楼")}));
    // Nothing of the bidders remains: no non-control TBR row, no GCMS row outside the control, no
    // rows of the old bidder, and no 旧楼 project.
    EXPECT_EQ(f.count(QStringLiteral("TBR"), QStringLiteral("IsYSZJ=0")), 0);
    EXPECT_EQ(f.count(QStringLiteral("GCMS"), QStringLiteral("TBRID<>?1"), {result.controlId}), 0);
    EXPECT_EQ(f.rowsOwnedBy(f.bidder), 0);
    EXPECT_EQ(f.count(QStringLiteral("GCMS"), QStringLiteral("XMMC='旧楼'")), 0);
    // The control total is the sum of the two new files, so 旧楼 no longer counts toward it.
    EXPECT_NEAR(f.scalar(QStringLiteral("SELECT GCZJ FROM TBR WHERE IsYSZJ=1")).toDouble(),
                first.total() + second.total(), 0.01);
    EXPECT_TRUE(f.prompter().progressTexts().contains(QStringLiteral("导入预算造价文件“教学楼”......")));
    EXPECT_EQ(f.prompter().messages().size(), messagesBefore)
        << f.prompter().messages().join(u'|').toStdString();
}

TEST(RegistrationControlBatch, KeptBiddersGetALinkedRowPerNewProjectAndThePriceLimitsAgain)
{
    // Priced above the old control price, the bidder starts rejected; the larger control price admits it.
    ControlBatchFixture f(1.3);
    // At factor 1.3 the bidder is priced above 旧楼's control price, so it must begin with the
    // registration code for the later check to mean anything.
    ASSERT_EQ(f.scalar(QStringLiteral("SELECT FBLX FROM TBR WHERE TBRID=?1"), {f.bidder}).toInt(),
              review::RejectionCode::Registration);
    f.writeBid(SmallControlPrice(QStringLiteral("教学楼"), 7), f.tendererFile(QStringLiteral("教学楼.xml")));

    // These options keep the old control project and the bidder, as the following checks show.
    const ControlBatchResult result = f.run({false, false});

    ASSERT_TRUE(result.ok());
    // 旧楼 stays, and the new 教学楼 is listed after it.
    EXPECT_EQ(f.controlProjectNames(), (QStringList{QStringLiteral("旧楼"), QStringLiteral("教学楼")}));
    // The kept bidder gets exactly one GCMS row for the new project, linked through DYID to
    // result.projects[0].
    EXPECT_EQ(f.count(QStringLiteral("GCMS"), QStringLiteral("TBRID=?1 AND DYID=?2 AND XMMC='教学楼'"),
                      {f.bidder, result.projects.value(0)}),
              1);
    // The GCXM count stays at the one row from the bidder's 旧楼 import, so the new linked row adds
    // none.
    EXPECT_EQ(f.count(QStringLiteral("GCXM"), QStringLiteral("TBRID=?1"), {f.bidder}), 1);
    // FBLX 0: against the larger control price, the price limit is checked again and the bidder is
    // admitted.
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT FBLX FROM TBR WHERE TBRID=?1"), {f.bidder}).toInt(), 0);
}

namespace {

// One failure case: label names the instance, withGoodFile adds a valid file beside the broken
// one, and options are handed to run.
struct FailedFileCase
{
    const char* label;
    bool withGoodFile;
    ControlBatchOptions options;
};
BIDREVIEW_PRINT_CASE_LABEL(FailedFileCase);

class RegistrationControlBatchFailure : public ::testing::TestWithParam<FailedFileCase>
{
};

} // namespace

// The old control price and the bidders go only once every file has imported, so a bad file among good
// ones changes nothing: a failure told after an irreversible delete would cost the project its bids.
TEST_P(RegistrationControlBatchFailure, AnyFailedFileChangesNothingAndIsTold)
{
    ControlBatchFixture f;
    // The broken file has an .xml name, so the batch picks it up and its import fails.
    const QString broken = f.writeBroken(f.tendererFile(QStringLiteral("坏文件.xml")));
    if (GetParam().withGoodFile)
        f.writeBid(SmallControlPrice(QStringLiteral("教学楼"), 7),
                   f.tendererFile(QStringLiteral("教学楼.xml")));
    // These snapshots, taken before the run, are compared afterwards to prove nothing changed.
    const qint64 controlBefore = ControlPriceId(f.db());
    const QVariant totalBefore =
        f.scalar(QStringLiteral("SELECT GCZJ FROM TBR WHERE TBRID=?1"), {controlBefore});
    const int projectRows = f.count(QStringLiteral("GCMS"));
    const int bidderRows = f.rowsOwnedBy(f.bidder);

    const ControlBatchResult result = f.run(GetParam().options);

    // started is true because the folder check passed and importing began, unlike in the folder
    // cases below.
    EXPECT_TRUE(result.started);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.projects.isEmpty());
    EXPECT_EQ(result.controlId, controlBefore);
    // Only the broken file is listed, with native separators, even when a good file imported
    // beside it.
    EXPECT_EQ(result.failedFiles, QStringList{QDir::toNativeSeparators(broken)});
    EXPECT_EQ(f.controlProjectNames(), QStringList{QStringLiteral("旧楼")});
    EXPECT_EQ(f.count(QStringLiteral("GCMS")), projectRows);
    EXPECT_EQ(f.rowsOwnedBy(f.bidder), bidderRows);
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT GCZJ FROM TBR WHERE TBRID=?1"), {controlBefore}), totalBefore);
    const QStringList& messages = f.prompter().messages();
    // Two messages are expected: the general import failure, then a last summary that starts with
    // its own text and names the broken file.
    EXPECT_TRUE(messages.contains(QString::fromUtf16(kImportFailedMessage)));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().startsWith(QString::fromUtf16(kControlFilesFailedMessage)))
        << messages.last().toStdString();
    EXPECT_TRUE(messages.last().contains(QDir::toNativeSeparators(broken)));
}

// The cases are a lone bad file, a bad file among good ones with default options, and the same
// pair with options that keep the existing control price and bidders.
INSTANTIATE_TEST_SUITE_P(RegistrationControlBatch, RegistrationControlBatchFailure,
                         ::testing::Values(FailedFileCase{"OnlyABadFile", false, {}},
                                           FailedFileCase{"ABadFileAmongGoodOnes", true, {}},
                                           FailedFileCase{
                                               "ABadFileAmongGoodOnesKeepingTheRest", true, {false, false}}),
                         bidreview::test::NameFromLabel());

namespace {

// message is the expected prefix; the test appends the native tendererPath to it to get the full
// text.
struct FolderCase
{
    const char* label;
    bool makeFolder; // the tenderee folder exists, but holds no XML file
    const char16_t* message;
};
BIDREVIEW_PRINT_CASE_LABEL(FolderCase);

class RegistrationControlBatchFolder : public ::testing::TestWithParam<FolderCase>
{
};

} // namespace

TEST_P(RegistrationControlBatchFolder, IsToldAndNothingChanges)
{
    RegistrationFixture f;
    const qint64 bidder = RegisterBidder(f.db(), QStringLiteral("甲建筑公司"));
    // The path used by writeBroken below shows the tenderee folder as the base folder, then
    // ZB-1/清单数据文件/招标.
    BatchImportFolders folders{f.folder(), QStringLiteral("ZB-1"), QStringLiteral("清单数据文件"),
                               QStringLiteral("招标")};
    if (GetParam().makeFolder)
        f.writeBroken(QStringLiteral("ZB-1/清单数据文件/招标/说明.txt"));

    const ControlBatchResult result = ImportControlPriceFiles(f.db(), folders, {}, {}, f.prompter());

    // started is false: the import stops at the folder check and the registered bidder is left in
    // place.
    EXPECT_FALSE(result.started);
    EXPECT_EQ(f.count(QStringLiteral("TBR")), 1);
    EXPECT_EQ(f.count(QStringLiteral("TBR"), QStringLiteral("TBRID=?1"), {bidder}), 1);
    // Exactly one message appears, the folder message, with no import failure after it.
    ASSERT_EQ(f.prompter().messages().size(), 1);
    EXPECT_EQ(f.prompter().messages().first(),
              QString::fromUtf16(GetParam().message) + QDir::toNativeSeparators(folders.tendererPath()));
}

INSTANTIATE_TEST_SUITE_P(RegistrationControlBatch, RegistrationControlBatchFolder,
                         ::testing::Values(FolderCase{"Missing", false, kTendererFolderMissingMessage},
                                           FolderCase{"WithoutXml", true, kTendererFolderEmptyMessage}),
                         bidreview::test::NameFromLabel());
