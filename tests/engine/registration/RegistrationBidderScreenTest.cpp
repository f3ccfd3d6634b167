/*
 * Checks the engine behind the bidder registration screen. EditBidderField parses and writes a
 * single field and answers Written, Refused or LimitsApplied. A tender-price edit re-runs the
 * price limits and the reserve ranking. QueryRegisteredBidders supplies the list with computed
 * deviation, status and button columns. AddBiddersFromFiles and ImportBidderFile register bidders
 * from bid files, report progress and failures through callbacks and the prompter, and may be
 * cancelled without leaving an open transaction. WriteSpreadsheet is checked by unpacking the
 * .xlsx it writes.
 */
#include "ParamNames.h"
#include "RegistrationFixture.h"
#include "review/status/StatusFixture.h"

#include "ZipEntries.h"
#include "bidfile/BidFileImport.h"
#include "core/EngineError.h"
#include "core/FileError.h"
#include "core/SpreadsheetExport.h"
#include "registration/BidderEdits.h"
#include "registration/BidderImport.h"
#include "registration/BidderRegistration.h"
#include "registration/BiddersFromFiles.h"
#include "registration/ControlProject.h"
#include "registration/RegistrationList.h"
#include "review/status/RejectionCode.h"
#include "review/status/Reserves.h"
#include "store/RowSet.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::bidfile;
using namespace bidreview::core;
using namespace bidreview::samples;
using namespace bidreview::registration;
using namespace bidreview::registrationtest;
using bidreview::statustest::StatusFixture;
namespace code = bidreview::review::RejectionCode;

namespace {

QVariant TbrValue(store::Database& db, qint64 bidder, const QString& column)
{
    // The column is spliced into the SQL text, while the bidder key is bound as ?1.
    return db.scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM TBR WHERE TBRID=?1"),
                     {bidder});
}

// One typed entry for a numeric field, the TBR column it lands in, and the value expected there.
struct NumberCase
{
    const char* label;
    BidderField field;
    const char* column;
    const char* typed;
    double stored;
};
BIDREVIEW_PRINT_CASE_LABEL(NumberCase);

class RegistrationBidderScreenNumbers : public ::testing::TestWithParam<NumberCase>
{
};

} // namespace

TEST_P(RegistrationBidderScreenNumbers, TypedTextBecomesTheNumberItReadsAsOrZero)
{
    const NumberCase c = GetParam();
    StatusFixture f;
    const qint64 bidder = f.addBidder(900);
    const BidderEdit outcome = EditBidderField(f.db(), bidder, c.field, QString::fromUtf8(c.typed));
    EXPECT_NE(outcome, BidderEdit::Refused);
    const QVariant stored = TbrValue(f.db(), bidder, QLatin1String(c.column));
    // Text that fails to parse is stored as the number 0, not as text or NULL.
    EXPECT_EQ(stored.typeId(), QMetaType::Double) << "numbers are stored as numbers";
    EXPECT_DOUBLE_EQ(stored.toDouble(), c.stored);
}

// Surrounding spaces are trimmed and an exponent is accepted: " 365 " gives 365 and "1.5E3" gives
// 1500. A range, a thousands separator or Chinese numerals all give 0.
INSTANTIATE_TEST_SUITE_P(
    RegistrationBidderScreen, RegistrationBidderScreenNumbers,
    ::testing::Values(
        NumberCase{"PeriodInLettersIsZero", BidderField::Period, "GQ", "abc", 0},
        NumberCase{"EmptyPeriodIsZero", BidderField::Period, "GQ", "", 0},
        NumberCase{"PeriodBetweenSpacesIsRead", BidderField::Period, "GQ", " 365 ", 365},
        NumberCase{"PeriodAsARangeIsZero", BidderField::Period, "GQ", "1-2", 0},
        NumberCase{"BondWithDecimalsIsRead", BidderField::Bond, "TBBZJ", "80000.5", 80000.5},
        NumberCase{"BondInChineseNumeralsIsZero", BidderField::Bond, "TBBZJ", "八万", 0},
        NumberCase{"TenderPriceWithExponentIsRead", BidderField::TenderPrice, "TBBJ", "1.5E3", 1500},
        NumberCase{"TenderPriceWithThousandsSeparatorIsZero", BidderField::TenderPrice, "TBBJ", "12,000", 0}),
    bidreview::test::NameFromLabel());

TEST(RegistrationBidderScreen, RenamingWritesBothNamesAndABlankNameIsRefused)
{
    StatusFixture f;
    const qint64 bidder = f.addBidder(900, code::InReview, QStringLiteral("甲公司"));

    // A rename sets both TBR and TBDW to the new name.
    EXPECT_EQ(EditBidderField(f.db(), bidder, BidderField::Name, QStringLiteral("甲建筑工程有限公司")),
              BidderEdit::Written);
    EXPECT_EQ(TbrValue(f.db(), bidder, QStringLiteral("TBR")).toString(),
              QStringLiteral("甲建筑工程有限公司"));
    EXPECT_EQ(TbrValue(f.db(), bidder, QStringLiteral("TBDW")).toString(),
              QStringLiteral("甲建筑工程有限公司"));

    // A name of only spaces counts as blank. It is refused, and the old name stays.
    EXPECT_EQ(EditBidderField(f.db(), bidder, BidderField::Name, QStringLiteral("  ")), BidderEdit::Refused);
    EXPECT_EQ(TbrValue(f.db(), bidder, QStringLiteral("TBR")).toString(),
              QStringLiteral("甲建筑工程有限公司"));
}

TEST(RegistrationBidderScreen, TextFieldsAreWrittenAsTypedAndTheControlPriceIsNeverTouched)
{
    StatusFixture f;
    const qint64 bidder = f.addBidder(900);
    EXPECT_EQ(EditBidderField(f.db(), bidder, BidderField::Manager, QStringLiteral("王工 'O''Neil'")),
              BidderEdit::Written);
    // Quotes are stored exactly as typed.
    EXPECT_EQ(TbrValue(f.db(), bidder, QStringLiteral("XMJL")).toString(), QStringLiteral("王工 'O''Neil'"));
    EXPECT_EQ(EditBidderField(f.db(), bidder, BidderField::Quality, QStringLiteral("合格")),
              BidderEdit::Written);
    // An empty quality is still Written, and it is stored as NULL, not as an empty string.
    EXPECT_EQ(EditBidderField(f.db(), bidder, BidderField::Quality, QString()), BidderEdit::Written);
    EXPECT_TRUE(TbrValue(f.db(), bidder, QStringLiteral("ZL")).isNull());

    // f.control() is the control-price row. Every edit to it is refused, for text and numbers
    // alike.
    EXPECT_EQ(EditBidderField(f.db(), f.control(), BidderField::Name, QStringLiteral("改名")),
              BidderEdit::Refused);
    EXPECT_EQ(EditBidderField(f.db(), f.control(), BidderField::TenderPrice, QStringLiteral("1")),
              BidderEdit::Refused);
    EXPECT_NE(TbrValue(f.db(), f.control(), QStringLiteral("TBR")).toString(), QStringLiteral("改名"));
}

TEST(RegistrationBidderScreen, ColumnsAreFoundByTheirFieldNames)
{
    // The lookup ignores case. GCZJ and fjtb are list columns but not editable fields, so they map
    // to nothing.
    EXPECT_EQ(BidderFieldOfColumn(QStringLiteral("tbr")), BidderField::Name);
    EXPECT_EQ(BidderFieldOfColumn(QStringLiteral("TBBJ")), BidderField::TenderPrice);
    EXPECT_EQ(BidderFieldOfColumn(QStringLiteral("GCZJ")), std::nullopt);
    EXPECT_EQ(BidderFieldOfColumn(QStringLiteral("fjtb")), std::nullopt);
}

TEST(RegistrationBidderScreen, TenderPriceDecidesTheLimitsAgainAndKeepsTheReserves)
{
    StatusFixture f(1000);
    QList<qint64> bidders;
    for (int i = 0; i < 8; ++i)
        bidders.append(f.addBidder(900 + i));
    // With a control price of 1000, the 1200 bid is over the limit. The 950 bidder starts rejected
    // at registration although its price is in range.
    const qint64 tooHigh = f.addBidder(1200, code::InReview);
    const qint64 tickedInRange = f.addBidder(950, code::Registration);
    review::RankReserves(f.db());
    // Before any edit, the eight bidders from 900 to 907 rank as seven in review and one reserve,
    // 907.
    ASSERT_EQ(f.code(bidders.last()), code::Reserve);

    // Each tender-price edit returns LimitsApplied, even when the typed price equals the stored
    // one.
    EXPECT_EQ(EditBidderField(f.db(), bidders.last(), BidderField::TenderPrice, QStringLiteral("907")),
              BidderEdit::LimitsApplied);
    EXPECT_EQ(EditBidderField(f.db(), tooHigh, BidderField::TenderPrice, QStringLiteral("1200")),
              BidderEdit::LimitsApplied);
    EXPECT_EQ(EditBidderField(f.db(), tickedInRange, BidderField::TenderPrice, QStringLiteral("950")),
              BidderEdit::LimitsApplied);

    EXPECT_EQ(f.code(tooHigh), code::Registration);
    // After the limits are applied, nine bidders are in range: the eight plus the 950 one. Seven
    // are in review and the other two are reserves, while the 1200 bidder is rejected at
    // registration.
    EXPECT_EQ(f.withCode(code::InReview).size(), 7) << "never more than seven in review";
    EXPECT_EQ(f.withCode(code::Reserve).size(), 2);
    EXPECT_NE(f.code(tickedInRange), code::Registration) << "an in-range total is no reason to reject";
}

TEST(RegistrationBidderScreen, RegistrationTickWritesThreeAndZero)
{
    StatusFixture f;
    const qint64 bidder = f.addBidder(900, code::InReview);
    // Ticking sets the bidder to Registration, and unticking returns it to InReview.
    EXPECT_TRUE(SetRejectedAtRegistration(f.db(), bidder, true));
    EXPECT_EQ(f.code(bidder), code::Registration);
    EXPECT_TRUE(SetRejectedAtRegistration(f.db(), bidder, false));
    EXPECT_EQ(f.code(bidder), code::InReview);
}

TEST(RegistrationBidderScreen, BidderListComputesTheDeviationAndOffersCancelOnlyOnVoidBids)
{
    StatusFixture f(1000);
    const qint64 inReview = f.addBidder(900, code::InReview, QStringLiteral("甲"));
    const qint64 voidBid = f.addBidder(1100, code::VoidBid, QStringLiteral("乙"));
    const qint64 noBid = f.addBidder(QVariant(), code::Registration, QStringLiteral("丙"));

    store::RowSet rows = QueryRegisteredBidders(f.db());
    // Three rows come back for three bidders, because the control-price row is left out of the
    // list.
    ASSERT_EQ(rows.count(), 3) << "the control price is no bidder";
    QMap<qint64, int> rowOf;
    for (int r = 0; r < rows.count(); ++r)
        rowOf.insert(rows.valueAt(r, QStringLiteral("TBRID")).toLongLong(), r);
    const auto at = [&](qint64 bidder, const char* field) {
        return rows.valueAt(rowOf.value(bidder), QLatin1String(field));
    };
    // MaxKZJ is the control price. pcje is the control price minus the bid, 1000 - 900 = 100, and
    // pcbl is that difference as a percent of the control price, 10. For the void bid, 1000 - 1100
    // gives -10.
    EXPECT_DOUBLE_EQ(at(inReview, "MaxKZJ").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(at(inReview, "pcje").toDouble(), 100);
    EXPECT_DOUBLE_EQ(at(inReview, "pcbl").toDouble(), 10);
    EXPECT_DOUBLE_EQ(at(voidBid, "pcbl").toDouble(), -10);
    // A bidder without a price has a NULL deviation, and fjtb is 1 for it.
    EXPECT_TRUE(at(noBid, "pcje").isNull());
    EXPECT_EQ(at(noBid, "fjtb").toInt(), 1);
    EXPECT_EQ(at(inReview, "fjtb").toInt(), 0);
    EXPECT_EQ(at(inReview, "DeleteXM").toString(), QString::fromUtf16(kDeleteProjectButton));
    // Only void bids get the cancel button text in QXFB. Every other bidder gets an empty string
    // there.
    EXPECT_EQ(at(voidBid, "QXFB").toString(), QString::fromUtf16(kCancelVoidButton));
    EXPECT_EQ(at(inReview, "QXFB").toString(), QString());
    EXPECT_EQ(at(inReview, "TBR").toString(), QStringLiteral("甲"));
    // ZT shows the status code as Chinese text.
    EXPECT_EQ(at(inReview, "ZT").toString(), QStringLiteral("评审中"));
    EXPECT_EQ(at(voidBid, "ZT").toString(), QStringLiteral("无效投标"));
    EXPECT_EQ(at(noBid, "ZT").toString(), QStringLiteral("登记废标"));
}

TEST(RegistrationBidderScreen, WithoutControlPriceTheDeviationPercentIsZero)
{
    RegistrationFixture f;
    // The database has no control-price row, so pcbl must be 0 instead of a division by zero.
    f.db().execute(QStringLiteral("INSERT INTO TBR (IsYSZJ, TBR, FBLX, GCZJ) VALUES (0, '甲', 0, 500)"));
    store::RowSet rows = QueryRegisteredBidders(f.db());
    ASSERT_EQ(rows.count(), 1);
    EXPECT_DOUBLE_EQ(rows.valueAt(0, QStringLiteral("pcbl")).toDouble(), 0);
}

namespace {

// A control price with one project; the bidders are added from files.
class RegistrationBidderScreenFiles : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        control = SmallControlPrice();
        controlProject = f.addControlProject(control);
    }

    // Each bid is a copy of the control price scaled by factor and written under "投标/". The
    // default of 0.95 keeps it below the control price.
    QString bidFile(const QString& name, double factor = 0.95)
    {
        return f.writeBid(BidderCopy(control, name, factor),
                          QStringLiteral("投标/") + name + QStringLiteral(".xml"));
    }
    qint64 bidderNamed(const QString& name)
    {
        // A bidder registered from a file has both TBR and TBDW set to the name. When no row is
        // found, the null value converts to 0.
        return f.scalar(QStringLiteral("SELECT TBRID FROM TBR WHERE TBR=?1 AND TBDW=?1"), {name})
            .toLongLong();
    }
    int linked(const QString& table, qint64 bidder)
    {
        // Counts the bidder's rows in a table that are linked to control rows through a nonzero
        // DYID.
        return f.count(table, QStringLiteral("TBRID=?1 AND ifnull(DYID,0)<>0"), {bidder});
    }

    RegistrationFixture f;
    BidDescription control;
    qint64 controlProject = 0;
};

} // namespace

TEST_F(RegistrationBidderScreenFiles, EachFileBecomesAMatchedBidderAndAFailedFileLeavesNoBidder)
{
    const QString first = bidFile(QStringLiteral("甲建筑公司"));
    const QString broken = f.writeBroken(QStringLiteral("投标/坏文件.xml"));
    // A factor of 1.2 puts this bid above the control price.
    const QString second = bidFile(QStringLiteral("乙建设集团"), 1.2);
    QStringList started;
    QStringList finished;
    AddBiddersOptions options;
    options.fileStarting = [&](const QString& file) { started << file; };
    options.fileFinished = [&](const QString& file) { finished << file; };

    const AddBiddersResult result =
        AddBiddersFromFiles(f.db(), {first, broken, second}, options, f.prompter());

    const qint64 a = bidderNamed(QStringLiteral("甲建筑公司"));
    const qint64 b = bidderNamed(QStringLiteral("乙建设集团"));
    // Only the files that imported become bidders, in file order, and the broken file is reported
    // in failures under its path.
    EXPECT_EQ(result.bidders, (QList<qint64>{a, b}));
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_TRUE(result.failures.first().startsWith(broken));
    EXPECT_EQ(started, (QStringList{first, broken, second}));
    // Both callbacks run for every file, including the one that failed.
    EXPECT_EQ(finished, started);

    EXPECT_EQ(f.count(QStringLiteral("TBR"), QStringLiteral("IsYSZJ=0")), 2) << "no half-registered bidder";
    // No project row is left owned by a bidder that was rolled back.
    EXPECT_EQ(f.count(QStringLiteral("GCMS"), QStringLiteral("TBRID NOT IN (SELECT TBRID FROM TBR)")), 0);
    for (const qint64 bidder : {a, b}) {
        EXPECT_EQ(f.count(QStringLiteral("GCMS"), QStringLiteral("TBRID=?1 AND DYID=?2 AND GCZJ>0"),
                          {bidder, controlProject}),
                  1);
        EXPECT_EQ(linked(QStringLiteral("DWGC"), bidder), 1);
        // Each bidder has exactly one project row linked to the control project with a positive
        // total, one linked unit, and six linked FBFX rows.
        EXPECT_EQ(linked(QStringLiteral("FBFX"), bidder), 6);
    }
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT FBLX FROM TBR WHERE TBRID=?1"), {a}).toInt(), code::InReview);
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT FBLX FROM TBR WHERE TBRID=?1"), {b}).toInt(),
              code::Registration)
        << "above the control price";

    // The first message reports the failed import. The second lists the files that were not added
    // by file name, without their folders.
    ASSERT_EQ(f.prompter().messages().size(), 2);
    EXPECT_EQ(f.prompter().messages().at(0), QString::fromUtf16(kImportFailedMessage));
    EXPECT_EQ(f.prompter().messages().at(1),
              QString::fromUtf16(kFilesNotAddedMessage) + QStringLiteral("\n坏文件.xml"));
}

TEST_F(RegistrationBidderScreenFiles, CancelBetweenFilesKeepsTheFinishedBidderAndAddsNoMore)
{
    const QString first = bidFile(QStringLiteral("甲建筑公司"));
    const QString second = bidFile(QStringLiteral("乙建设集团"));
    // The prompter cancels after its first progress step, which falls between the two files.
    f.prompter().cancelAfterSteps(1);

    EXPECT_THROW(AddBiddersFromFiles(f.db(), {first, second}, {}, f.prompter()), OperationCancelled);

    const qint64 a = bidderNamed(QStringLiteral("甲建筑公司"));
    EXPECT_GT(a, 0);
    EXPECT_EQ(linked(QStringLiteral("FBFX"), a), 6) << "the first bidder was finished before the cancel";
    EXPECT_EQ(bidderNamed(QStringLiteral("乙建设集团")), 0);
    // The finished bidder stays, the cancel leaves no second bidder, and no transaction is left
    // open.
    EXPECT_FALSE(f.db().inTransaction());
}

TEST_F(RegistrationBidderScreenFiles, ACancelledImportLeavesTheBidderAsItWas)
{
    const qint64 bidder = RegisterBidder(f.db(), QStringLiteral("甲建筑公司"));
    const qint64 project =
        f.scalar(QStringLiteral("SELECT XMID FROM GCMS WHERE TBRID=?1"), {bidder}).toLongLong();
    const int rowsBefore = f.rowsOwnedBy(bidder);
    // Cancelling at the very first step must restore the bidder's rows exactly and show no
    // message.
    f.prompter().cancelAfterSteps(0);

    EXPECT_THROW(
        ImportBidderFile(f.db(), bidder, project, bidFile(QStringLiteral("甲建筑公司")), {}, f.prompter()),
        OperationCancelled);

    EXPECT_EQ(f.rowsOwnedBy(bidder), rowsBefore);
    EXPECT_FALSE(f.db().inTransaction());
    EXPECT_TRUE(f.prompter().messages().isEmpty()) << "a cancel is no failure to report";
}

TEST_F(RegistrationBidderScreenFiles, AFileOfAnotherTenderIsAskedAboutAndStaysUnlinked)
{
    // This bid belongs to a different control price, so its structure does not match and a
    // question is asked.
    const QString other =
        f.writeBid(BidderCopy(SmallControlPrice(QStringLiteral("图书馆"), 99), QStringLiteral("丙")),
                   QStringLiteral("投标/丙公司.xml"));
    // The question waits for the user: the import must be stored by then, not hold the database.
    bool askedInTransaction = false;
    // The hook runs whenever a question is asked and records whether a transaction was open at
    // that moment.
    f.prompter().onQuestion(
        [&](const QString&) { askedInTransaction = askedInTransaction || f.db().inTransaction(); });

    const AddBiddersResult result = AddBiddersFromFiles(f.db(), {other}, {}, f.prompter());

    ASSERT_EQ(result.bidders.size(), 1);
    EXPECT_EQ(f.prompter().questions().value(0),
              QStringLiteral("当前投标的工程结构与预算造价文件的不相同，是否按顺序自动匹配？"));
    // The bidder is registered, but none of its units or FBFX rows are linked to the control.
    EXPECT_EQ(linked(QStringLiteral("DWGC"), result.bidders.first()), 0);
    EXPECT_EQ(linked(QStringLiteral("FBFX"), result.bidders.first()), 0);
    EXPECT_FALSE(askedInTransaction);
}

TEST_F(RegistrationBidderScreenFiles, NoFilesChosenAddsNothing)
{
    const AddBiddersResult result = AddBiddersFromFiles(f.db(), {}, {}, f.prompter());
    EXPECT_TRUE(result.bidders.isEmpty());
    EXPECT_TRUE(f.prompter().messages().isEmpty());
    EXPECT_EQ(f.count(QStringLiteral("TBR"), QStringLiteral("IsYSZJ=0")), 0);
}

// Without a control project, the bidder still gets one project row of its own, carrying the file's
// positive total.
TEST(RegistrationBidderScreen, WithoutControlProjectsTheFileGetsAProjectRowOfItsOwn)
{
    RegistrationFixture f;
    const QString file =
        f.writeBid(BidderCopy(SmallControlPrice(), QStringLiteral("甲")), QStringLiteral("甲.xml"));
    const AddBiddersResult result = AddBiddersFromFiles(f.db(), {file}, {}, f.prompter());
    ASSERT_EQ(result.bidders.size(), 1);
    EXPECT_EQ(
        f.count(QStringLiteral("GCMS"), QStringLiteral("TBRID=?1 AND GCZJ>0"), {result.bidders.first()}), 1);
}

// --- spreadsheet export ---

using bidreview::test::ZipEntries;

TEST(RegistrationBidderScreen, SpreadsheetIsAWorkbookWithNumbersAsNumbersAndChineseText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("投标单位.xlsx"));
    SheetTable table;
    table.sheetName = QStringLiteral("投标单位");
    // Each column gives a title, a width and a third value. The third value of 2 on 投标总价 is what
    // shows up below as the "0.00" number format.
    table.columns = {{QStringLiteral("序号"), 6, 0},
                     {QStringLiteral("投标单位"), SheetWidthOfPixels(180), -1},
                     {QStringLiteral("投标总价"), 14, 2}};
    table.rows = {{1, QStringLiteral("甲建筑工程有限公司"), 1234567.891},
                  {2, QStringLiteral("乙 & <集团>"), QVariant()}};

    WriteSpreadsheet(path, table);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // An .xlsx file is a zip archive. ZipEntries maps each entry name to its contents.
    ASSERT_TRUE(bytes.startsWith("PK\x03\x04"));
    const QMap<QString, QByteArray> entries = ZipEntries(bytes);
    ASSERT_TRUE(entries.contains(QStringLiteral("xl/worksheets/sheet1.xml")))
        << entries.keys().join(u' ').toStdString();
    ASSERT_TRUE(entries.contains(QStringLiteral("xl/workbook.xml")));
    const QString workbook = QString::fromUtf8(entries.value(QStringLiteral("xl/workbook.xml")));
    EXPECT_TRUE(workbook.contains(QStringLiteral("name=\"投标单位\"")));
    const QString strings = QString::fromUtf8(entries.value(QStringLiteral("xl/sharedStrings.xml")));
    EXPECT_TRUE(strings.contains(QStringLiteral("甲建筑工程有限公司")));
    // Shared strings are XML-escaped: & becomes &amp; and the angle brackets become &lt; and &gt;.
    EXPECT_TRUE(strings.contains(QStringLiteral("乙 &amp; &lt;集团&gt;")));
    const QString sheet = QString::fromUtf8(entries.value(QStringLiteral("xl/worksheets/sheet1.xml")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>1234567.891</v>")))
        << "the full value, formatted by the cell";
    // Row 1 holds the headers, so the second data row is row 3, and its empty value in the third
    // column would be C3.
    EXPECT_FALSE(sheet.contains(QStringLiteral("r=\"C3\""))) << "an empty value leaves no cell";
    EXPECT_TRUE(sheet.contains(QStringLiteral("<cols>")));
    const QString styles = QString::fromUtf8(entries.value(QStringLiteral("xl/styles.xml")));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"0.00\"")));
}

// Opened in a spreadsheet program, the list prints as the program's reports do.
TEST(RegistrationBidderScreen, SpreadsheetPrintsOnA4WithItsHeaderOnEveryPage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("投标单位.xlsx"));
    SheetTable table;
    table.sheetName = QStringLiteral("投标单位");
    table.columns = {{QStringLiteral("序号"), 6, 0}, {QStringLiteral("投标单位"), 30, -1}};
    table.rows = {{1, QStringLiteral("甲建筑工程有限公司\n联合体：乙安装工程有限公司")}};
    WriteSpreadsheet(path, table);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QMap<QString, QByteArray> entries = ZipEntries(file.readAll());
    const QString sheet = QString::fromUtf8(entries.value(QStringLiteral("xl/worksheets/sheet1.xml")));
    // The page setup is paper size 9 in portrait, fitted to the page width with no limit on
    // height, as the test name says: A4.
    EXPECT_TRUE(sheet.contains(
        QStringLiteral("<pageSetup paperSize=\"9\" fitToHeight=\"0\" orientation=\"portrait\"/>")))
        << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("<pageSetUpPr fitToPage=\"1\"/>")));
    // The pane splits below row 1, so the header row stays frozen on screen.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<pane ySplit=\"1\" topLeftCell=\"A2\"")));
    // A cell with two lines makes its row a custom 29 points high.
    EXPECT_TRUE(
        sheet.contains(QRegularExpression(QStringLiteral("<row r=\"2\"[^>]* ht=\"29\" customHeight=\"1\""))))
        << "two lines of text, two lines high";
    // The defined name repeats row 1 as the print title on every page.
    EXPECT_TRUE(QString::fromUtf8(entries.value(QStringLiteral("xl/workbook.xml")))
                    .contains(QStringLiteral("'投标单位'!$1:$1</definedName>")));
    const QString styles = QString::fromUtf8(entries.value(QStringLiteral("xl/styles.xml")));
    EXPECT_TRUE(styles.contains(QStringLiteral("<name val=\"WenQuanYi Micro Hei\"/>")));
    EXPECT_TRUE(styles.contains(QStringLiteral("wrapText=\"1\"")));
}

TEST(RegistrationBidderScreen, SpreadsheetThatCannotBeWrittenNamesTheFile)
{
    QTemporaryDir dir;
    // The folder does not exist, so the write must fail.
    const QString path = dir.filePath(QStringLiteral("没有的目录/投标单位.xlsx"));
    SheetTable table;
    table.columns = {{QStringLiteral("序号"), 6, 0}};
    try {
        WriteSpreadsheet(path, table);
        FAIL() << "no error";
    } catch (const core::FileError& e) {
        // The FileError carries the path that was asked for, and no partial file is left at that
        // path.
        EXPECT_EQ(e.path(), path);
    }
    EXPECT_FALSE(QFile::exists(path));
}
