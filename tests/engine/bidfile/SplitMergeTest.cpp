/*
 * Splits bid files by single or unit project and merges the parts back, then checks the written
 * XML. It also checks the names given to written files. Each test copies fixtures from
 * tests/data/bidfile/split into its own temporary folder. It runs SplitBidFile or MergeBidFiles
 * with a ScriptedPrompter that records questions and gives queued answers, then reads results
 * through ReadRawBidFile and compares attribute values. The tests require that a split leaves its
 * source's bytes alone and never reuses a taken name. A merge must ask before replacing a file,
 * refuse an empty name and keep the old file when its write fails.
 */
#include "ImportFixture.h"
#include "ParamNames.h"

#include "bidfile/MergeBidFiles.h"
#include "bidfile/RawBidFile.h"
#include "bidfile/SafeFileName.h"
#include "bidfile/SplitBidFile.h"
#include "core/EngineError.h"
#include "core/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::bidfile;
using bidreview::importtest::FixturePath;

namespace {

// Turns a UTF-8 source literal into a QString, so Chinese names and values compare as text.
QString U8(const char* text)
{
    return QString::fromUtf8(text);
}

// A failed open is reported without stopping the test, and readAll then gives empty bytes that
// fail the comparison that follows.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// An ASSERT in a void helper returns only from this helper, not from the calling test.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A value of the first element of that name at any depth of a written file.
QString ValueIn(const QString& path, std::string_view element, std::string_view attribute)
{
    // The root counts as well when it has that name, so "gcms" is found whether it is the root or
    // below it.
    const RawBidFile file = ReadRawBidFile(path);
    const RawElement root = file.xml.root();
    return file.xml.value(file.xml.isNamed(root, element) ? root : file.xml.firstDescendant(root, element),
                          attribute);
}

// Returns the attribute of every child of the first `parent` element, in document order.
QStringList Values(const QString& path, std::string_view parent, std::string_view attribute)
{
    const RawBidFile file = ReadRawBidFile(path);
    QStringList values;
    for (const RawElement& row : file.xml.children(file.xml.firstDescendant(file.xml.root(), parent)))
        values << file.xml.value(row, attribute);
    return values;
}

QStringList FileNames(const QStringList& paths)
{
    QStringList names;
    for (const QString& path : paths)
        names << QFileInfo(path).fileName();
    return names;
}

class SplitMergeTest : public ::testing::Test
{
  protected:
    // A fixture of tests/data/bidfile/split copied into the test's folder, under `name` when given.
    QString copy(const QString& fixture, const QString& name = {})
    {
        // Without a name, the copy keeps the fixture's own file name.
        const QString target = m_dir.filePath(name.isEmpty() ? fixture : name);
        // QFile::copy does not replace an existing target, and its result is not checked here.
        QFile::copy(FixturePath(QStringLiteral("split/") + fixture), target);
        return target;
    }
    QString path(const char* name) const { return m_dir.filePath(U8(name)); }

    // Removed together with its contents when the test object is destroyed.
    QTemporaryDir m_dir;
    // Shared by every split and merge call within one test, so its questions add up across calls.
    core::ScriptedPrompter m_prompter;
};

struct SplitCase
{
    const char* label;
    const char* fixture;
    // Selects whether each written file holds one single project or one unit project.
    BidFilePart by;
    // The expected file names, in the order SplitBidFile returns them.
    QStringList files;
    QStringList totals; // GCMS gczj of each file
    QStringList units;  // the unit projects each file keeps, joined by ","
};
BIDREVIEW_PRINT_CASE_LABEL(SplitCase);

class SplitCases : public SplitMergeTest, public ::testing::WithParamInterface<SplitCase>
{
};

TEST_P(SplitCases, WritesOneFilePerPartWithItsTotal)
{
    const SplitCase& c = GetParam();
    const QString source = copy(U8(c.fixture));
    const QByteArray before = ReadAll(source);
    // Returns the paths of the files it wrote, in part order.
    const QStringList written = SplitBidFile(source, c.by, m_prompter);
    EXPECT_EQ(FileNames(written), c.files);
    // The loop is bounded by both lists, so a wrong file count, already reported above, cannot
    // index past either one.
    for (qsizetype i = 0; i < written.size() && i < c.totals.size(); ++i) {
        EXPECT_EQ(ValueIn(written[i], "gcms", "gczj"), c.totals[i]) << written[i].toStdString();
        EXPECT_EQ(
            Values(written[i], "dxgc", "dwgcmc").filter(QRegularExpression(QStringLiteral("."))).join(u','),
            c.units[i]);
    }
    // The source file must be byte-for-byte what it was before the split.
    EXPECT_EQ(ReadAll(source), before);
}

// The slash in "土建/安装" becomes "_" in the file name, and a unit split adds the unit name in
// parentheses. The first single's 710.00 divides into 410.00 and 300.00 for its two units.
INSTANTIATE_TEST_SUITE_P(Split, SplitCases,
                         ::testing::Values(SplitCase{"by single project, slash in the name",
                                                     "two_singles.xml",
                                                     BidFilePart::SingleProject,
                                                     {U8("土建_安装.xml"), U8("附属.xml")},
                                                     {U8("710.00"), U8("350.00")},
                                                     {U8("建筑,安装"), U8("围墙")}},
                                           SplitCase{"by unit project, equipment in the single total",
                                                     "two_singles.xml",
                                                     BidFilePart::UnitProject,
                                                     {U8("土建_安装(建筑).xml"), U8("土建_安装(安装).xml"),
                                                      U8("附属(围墙).xml")},
                                                     {U8("410.00"), U8("300.00"), U8("350.00")},
                                                     {U8("建筑"), U8("安装"), U8("围墙")}},
                                           SplitCase{"by unit project, second amount layout",
                                                     "second_layout.xml",
                                                     BidFilePart::UnitProject,
                                                     {U8("单项工程(路基).xml"), U8("单项工程(路面).xml")},
                                                     {U8("300.00"), U8("260.00")},
                                                     {U8("路基"), U8("路面")}}),
                         bidreview::test::NameFromLabel());

TEST_F(SplitMergeTest, SplitByUnitProjectKeepsOnlyItsRowsAndStatesTheSecondLayoutAmounts)
{
    const QStringList written =
        SplitBidFile(copy(U8("second_layout.xml")), BidFilePart::UnitProject, m_prompter);
    ASSERT_EQ(written.size(), 2);
    // The second part is the road-surface unit, which has the 260.00 total.
    const QString road = written[1];
    EXPECT_EQ(Values(road, "gcxmzj", "je"), QStringList{U8("260.00")});
    EXPECT_EQ(Values(road, "gcxmzj", "aqwmf"), QStringList{U8("12.00")});
    EXPECT_EQ(Values(road, "gcxmzj", "gf"), QStringList{U8("8.00")});
    EXPECT_EQ(ValueIn(road, "dxgc", "je"), U8("260.00"));
    EXPECT_EQ(ValueIn(road, "dxgc", "gf"), U8("8.00"));
    EXPECT_EQ(Values(road, "dxgcf", "xh"), QStringList{U8("2")});
    EXPECT_EQ(Values(road, "sbf", "je"), QStringList{U8("10.00")});
}

TEST_F(SplitMergeTest, SplitNeverWritesOverItsSourceNorOverItsOwnFiles)
{
    // The second single project's numbered name is the source's own name.
    const QString source = copy(U8("twins.xml"), U8("楼3.xml"));
    const QByteArray before = ReadAll(source);
    const QStringList written = SplitBidFile(source, BidFilePart::SingleProject, m_prompter);
    // The first single gets the plain name "楼.xml"; the second would be "楼3.xml", which is the
    // source, so it becomes "楼3_2.xml".
    EXPECT_EQ(FileNames(written), (QStringList{U8("楼.xml"), U8("楼3_2.xml")}));
    EXPECT_EQ(ReadAll(source), before);
    EXPECT_EQ(ValueIn(written[0], "gcms", "gczj"), U8("1"));
    EXPECT_EQ(ValueIn(written[1], "gcms", "gczj"), U8("2"));
}

TEST_F(SplitMergeTest, SplitUsesThePositionWhenTheNameIsTaken)
{
    const QString source = copy(U8("twins.xml"));
    // A file already named like the first part forces numbering, and its content must survive the
    // split.
    WriteAll(path("楼.xml"), "old");
    const QStringList written = SplitBidFile(source, BidFilePart::SingleProject, m_prompter);
    // Both names exist by then (the first written by this run), so each takes its root position.
    EXPECT_EQ(FileNames(written), (QStringList{U8("楼2.xml"), U8("楼3.xml")}));
    EXPECT_EQ(ReadAll(path("楼.xml")), QByteArray("old"));
}

TEST_F(SplitMergeTest, SplitThenMergeBySingleProjectGivesBackTheTotal)
{
    const QStringList parts =
        SplitBidFile(copy(U8("two_singles.xml")), BidFilePart::SingleProject, m_prompter);
    const QString merged =
        MergeBidFiles({parts[0], parts.mid(1), BidFilePart::SingleProject, U8("综合楼")}, m_prompter);
    EXPECT_EQ(QFileInfo(merged).fileName(), U8("综合楼.xml"));
    // 710 from the first single plus 350 from the second gives 1060.
    EXPECT_EQ(ValueIn(merged, "gcms", "gczj").toDouble(), 1060.0);
    EXPECT_EQ(ValueIn(merged, "gcms", "gcmc"), U8("综合楼"));
    EXPECT_EQ(Values(merged, "gcxmzj", "xh"), (QStringList{U8("1"), U8("3")}));
    // The jgxx rows of both parts are numbered 1 to 4 in one run.
    EXPECT_EQ(Values(merged, "jgxx", "jgxxsy"), (QStringList{U8("1"), U8("2"), U8("3"), U8("4")}));
    const RawBidFile file = ReadRawBidFile(merged);
    QStringList singles;
    for (const RawElement& single : file.xml.children(file.xml.root(), "dxgc"))
        singles << file.xml.value(single, "xh") + u':' + file.xml.value(single, "dxgcmc");
    // The file names used "_", but the merged content keeps the original name with its slash.
    EXPECT_EQ(singles, (QStringList{U8("1:土建/安装"), U8("3:附属")}));
}

TEST_F(SplitMergeTest, SplitThenMergeByUnitProjectGivesBackTheTotalsAndNumbersOn)
{
    const QStringList parts = SplitBidFile(copy(U8("two_singles.xml")), BidFilePart::UnitProject, m_prompter);
    const QString merged =
        MergeBidFiles({parts[0], parts.mid(1), BidFilePart::UnitProject, U8("合并")}, m_prompter);
    EXPECT_EQ(ValueIn(merged, "gcms", "gczj").toDouble(), 1060.0);
    EXPECT_EQ(ValueIn(merged, "dxgc", "gczj").toDouble(), 1060.0);
    // The merged amount is written as "1060", without the two decimals the split wrote.
    EXPECT_EQ(Values(merged, "gcxmzj", "je"), QStringList{U8("1060")});
    // The dxgcf rows of the three unit parts are numbered on from 1 to 3.
    EXPECT_EQ(Values(merged, "dxgcf", "xh"), (QStringList{U8("1"), U8("2"), U8("3")}));
    // The equipment fee of 10.00 appears once in the merged file.
    EXPECT_EQ(Values(merged, "sbf", "je"), QStringList{U8("10.00")});
    const RawBidFile file = ReadRawBidFile(merged);
    QStringList units;
    for (const RawElement& unit : file.xml.children(file.xml.firstChild(file.xml.root(), "dxgc"), "dwgc"))
        units << file.xml.value(unit, "xh") + u':' + file.xml.value(unit, "dwgcmc");
    EXPECT_EQ(units, (QStringList{U8("1:建筑"), U8("2:安装"), U8("3:围墙")}));
}

TEST_F(SplitMergeTest, MergeByUnitProjectAddsTheSecondLayoutFeesAndTheAmountToTheTotal)
{
    const QString main = copy(U8("second_layout.xml"));
    const QString merged = MergeBidFiles(
        {main, {copy(U8("second_layout.xml"), U8("b.xml"))}, BidFilePart::UnitProject, U8("双路")},
        m_prompter);
    EXPECT_EQ(Values(merged, "dxgcf", "xh"), (QStringList{U8("1"), U8("2"), U8("3"), U8("4")}));
    // Each copy contributes 560, and the second-layout fees aqwmf and gf double to 60 and 40.
    EXPECT_EQ(ValueIn(merged, "dxgc", "je").toDouble(), 560.0 + 560.0);
    EXPECT_EQ(ValueIn(merged, "dxgc", "aqwmf").toDouble(), 60.0);
    EXPECT_EQ(ValueIn(merged, "dxgc", "gf").toDouble(), 40.0);
    EXPECT_EQ(ValueIn(merged, "gcms", "gczj").toDouble(), 1120.0);
    EXPECT_EQ(Values(merged, "gcxmzj", "gf"), QStringList{U8("40")});
    // The equipment fees of both copies, 10.00 each, add up to 20.00.
    EXPECT_EQ(Values(merged, "sbf", "je"), QStringList{U8("20.00")});
}

TEST_F(SplitMergeTest, MergeBySingleProjectNamesAPlaceholderAfterTheSecondaryProject)
{
    const QString secondary = copy(U8("second_layout.xml"));
    // Renames the secondary's project by a byte replacement, so the name it contributes to the
    // merge can be told apart.
    WriteAll(secondary, ReadAll(secondary).replace(R"(gcmc="单项工程")", R"(gcmc="道路工程")"));
    const QString merged = MergeBidFiles(
        {copy(U8("two_singles.xml")), {secondary}, BidFilePart::SingleProject, U8("全部")}, m_prompter);
    // The secondary's project name becomes both the last summary row and the last dxgc.
    EXPECT_EQ(Values(merged, "gcxmzj", "xmmc").last(), U8("道路工程"));
    const RawBidFile file = ReadRawBidFile(merged);
    EXPECT_EQ(file.xml.value(file.xml.children(file.xml.root(), "dxgc").last(), "dxgcmc"), U8("道路工程"));
    // 1060 from two_singles plus 560 from second_layout.
    EXPECT_EQ(ValueIn(merged, "gcms", "gczj").toDouble(), 1060.0 + 560.0);
}

TEST_F(SplitMergeTest, GbkOnlyCharactersOfAGb2312FileSurviveByteForByte)
{
    const QString source = m_dir.filePath(QStringLiteral("gb.xml"));
    QFile::copy(FixturePath(QStringLiteral("gb2312_gbk.xml")), source);
    const QByteArray original = ReadAll(source);
    // One single project without a summary row: the split states the same total, so nothing changes.
    const QStringList bySingle = SplitBidFile(source, BidFilePart::SingleProject, m_prompter);
    ASSERT_EQ(bySingle.size(), 1);
    EXPECT_EQ(ReadAll(bySingle[0]), original);

    const QStringList byUnit = SplitBidFile(source, BidFilePart::UnitProject, m_prompter);
    ASSERT_EQ(byUnit.size(), 1);
    // Decoding and re-encoding the whole file as GB18030 compares every byte, the GBK-only
    // characters included. Only the amounts rewritten with two decimals are expected to differ.
    QString expected = QStringDecoder("GB18030").decode(original);
    expected.replace(U8(R"(gczj="12.5"/>)"), U8(R"(gczj="12.50"/>)"))
        .replace(U8(R"(dxgcmc="珺园" je="12.5")"), U8(R"(dxgcmc="珺园" je="12.50")"));
    EXPECT_EQ(ReadAll(byUnit[0]), QStringEncoder("GB18030").encode(expected));
    // The declaration still says GB2312 even though the content has characters outside it.
    EXPECT_TRUE(expected.startsWith(U8(R"(<?xml version="1.0" encoding="GB2312"?>)")));
}

TEST_F(SplitMergeTest, MergeAsksBeforeReplacingAnExistingFile)
{
    const QString main = copy(U8("two_singles.xml"));
    const QString secondary = copy(U8("second_layout.xml"));
    const QByteArray before = ReadAll(main);
    // The queued No answers the overwrite question, so the merge returns an empty path and leaves
    // the main file as it was.
    m_prompter.queueAnswers({core::Prompter::Answer::No});
    // By default the merged name is the main file's own.
    EXPECT_EQ(MergeBidFiles({main, {secondary}, BidFilePart::UnitProject, U8("two_singles")}, m_prompter),
              QString());
    ASSERT_EQ(m_prompter.questions().size(), 1);
    // The question names the file by its native-separator path.
    EXPECT_EQ(m_prompter.questions()[0],
              U8("文件“") + QDir::toNativeSeparators(main) + U8("”已存在，是否覆盖？"));
    EXPECT_EQ(ReadAll(main), before);

    // With Yes, the same merge returns the main file's path and replaces its content.
    m_prompter.queueAnswers({core::Prompter::Answer::Yes});
    EXPECT_EQ(MergeBidFiles({main, {secondary}, BidFilePart::UnitProject, U8("two_singles")}, m_prompter),
              main);
    EXPECT_NE(ReadAll(main), before);
}

TEST_F(SplitMergeTest, MergeRefusesAnEmptyName)
{
    const QString main = copy(U8("two_singles.xml"));
    // " . " is only blanks and dots, which the trailing-dots-and-blanks rule shown in the
    // SafeFileName cases strips to nothing.
    for (const QString& name : {QString(), U8(" . ")}) {
        try {
            MergeBidFiles({main, {}, BidFilePart::SingleProject, name}, m_prompter);
            // ADD_FAILURE lets the loop go on to the next name.
            ADD_FAILURE() << "merged without a name";
        } catch (const core::EngineError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf16(kMergeNameRequiredMessage));
        }
    }
}

TEST_F(SplitMergeTest, AFailedWriteLeavesTheOldFile)
{
    // The temporary file of a name at the length limit cannot be made: the write fails at its start.
    const QString name = QString(250, u'n');
    const QString main = copy(U8("two_singles.xml"));
    // The path the merge would write to, created beforehand so the merge has to replace it.
    const QString target = MergeTargetPath(main, name);
    WriteAll(target, "old");
    // The default Yes lets the merge get past the overwrite question and reach the write.
    m_prompter.setDefaultAnswer(core::Prompter::Answer::Yes);
    EXPECT_THROW(MergeBidFiles({main, {}, BidFilePart::SingleProject, name}, m_prompter), core::EngineError);
    EXPECT_EQ(ReadAll(target), QByteArray("old"));
    // Only the source and the old target remain, so no temporary file was left behind.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 2);
}

struct NameCase
{
    const char* label;
    const char* text;
    const char* name;
};
BIDREVIEW_PRINT_CASE_LABEL(NameCase);

class SafeFileNameCases : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(SafeFileNameCases, MakesTextFitForAFileName)
{
    // SafeFileName maps a name as shown in the cases below.
    EXPECT_EQ(SafeFileName(U8(GetParam().text)), U8(GetParam().name));
}

// Each reserved or control character becomes "_", trailing dots and blanks are dropped, and "..."
// ends up empty.
INSTANTIATE_TEST_SUITE_P(
    Names, SafeFileNameCases,
    ::testing::Values(NameCase{"slash", "土建/安装", "土建_安装"},
                      NameCase{"windows reserved characters", "a<b>c:d\"e\\f|g?h*i", "a_b_c_d_e_f_g_h_i"},
                      NameCase{"control characters", "a\tb\nc", "a_b_c"},
                      NameCase{"trailing dots and blanks", "楼. . ", "楼"}, NameCase{"only dots", "...", ""}),
    bidreview::test::NameFromLabel());

} // namespace
