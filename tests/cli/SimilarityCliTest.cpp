/*
 * Checks the `similarity` command on the demo project: its JSON ranks pairs of bidders by score,
 * with per-pair evidence and bidder-set screens. It also writes XLSX and PDF exports and reacts to
 * a byte-identical copy registered as an extra bidder. `bidderNamed` maps a company name to its
 * `TBRID` so the expected pairs can be stated by name.
 */
#include "CliProcessSupport.h"
#include "CliTestSupport.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

using clitest::DemoProjectCli;

namespace {

class SimilarityCli : public DemoProjectCli
{
  protected:
    qint64 bidderNamed(const QString& name)
    {
        // The name is put into the SQL between single quotes, and the id is read from the first
        // matching row.
        return rows(QStringLiteral("SELECT TBRID FROM TBR WHERE TBR='%1'").arg(name))
            .first()
            .toObject()
            .value(QStringLiteral("TBRID"))
            .toInteger();
    }
};

// The demo's 榕城 copied 东南's bid but for a few prices; the two carry its slip in an item amount,
// its item of its own and its compile time.
TEST_F(SimilarityCli, PutsTheDemosNearCopyFirstInItsJson)
{
    const clitest::CliResult result = run({QStringLiteral("similarity"), gcid, QStringLiteral("--json")});
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(result.out.toUtf8()).object();
    const QJsonArray pairs = json.value(QStringLiteral("pairs")).toArray();
    // Five bidders give 5 x 4 / 2 = 10 pairs.
    ASSERT_EQ(pairs.size(), 10) << "five bidders in review";
    const QJsonObject first = pairs.first().toObject();
    EXPECT_EQ(first.value(QStringLiteral("a")).toInteger(),
              bidderNamed(QStringLiteral("榕城建筑工程有限公司")));
    EXPECT_EQ(first.value(QStringLiteral("b")).toInteger(),
              bidderNamed(QStringLiteral("东南建设集团有限公司")));
    EXPECT_GT(first.value(QStringLiteral("score")).toDouble(), 0.7);
    EXPECT_GT(first.value(QStringLiteral("identical_price_share")).toDouble(), 0.9);
    EXPECT_GT(first.value(QStringLiteral("ratio_correlation")).toDouble(), 0.9);
    EXPECT_EQ(first.value(QStringLiteral("identical_errors")).toInt(), 1);
    EXPECT_EQ(first.value(QStringLiteral("identical_extra_items")).toInt(), 1);
    EXPECT_EQ(first.value(QStringLiteral("identical_missing_items")).toInt(), 0);
    EXPECT_EQ(first.value(QStringLiteral("header_matches")).toArray(),
              QJsonArray{QStringLiteral("编制时间")});
    // The next pair scores far lower, and the scores never rise down the list.
    EXPECT_LT(pairs.at(1).toObject().value(QStringLiteral("score")).toDouble(), 0.1);
    for (qsizetype i = 1; i < pairs.size(); ++i)
        EXPECT_LE(pairs.at(i).toObject().value(QStringLiteral("score")).toDouble(),
                  pairs.at(i - 1).toObject().value(QStringLiteral("score")).toDouble());

    // The screens are computed over the whole set of bidders rather than per pair.
    const QJsonObject screens = json.value(QStringLiteral("screens")).toObject();
    EXPECT_GT(screens.value(QStringLiteral("cv")).toDouble(), 0);
    EXPECT_TRUE(screens.value(QStringLiteral("relative_distance")).isDouble());
    EXPECT_TRUE(screens.value(QStringLiteral("cv_suspicious")).isBool());
}

// The keys come in the order the README lists them, not sorted.
TEST_F(SimilarityCli, WritesItsKeysInTheReadmeOrder)
{
    const clitest::CliResult result = run({QStringLiteral("similarity"), gcid, QStringLiteral("--json")});
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    // Each key's first occurrence must come after the previous key's; starting at -1 means a
    // missing first key, for which `indexOf` gives -1, fails.
    qsizetype last = -1;
    for (const char* key : {"pairs", "a", "b", "score", "identical_price_share", "ratio_correlation",
                            "close_ratio_share", "identical_errors", "identical_extra_items",
                            "identical_missing_items", "identical_changes", "header_matches"}) {
        const qsizetype at = result.out.indexOf(QStringLiteral("\"%1\"").arg(QLatin1String(key)));
        EXPECT_GT(at, last) << key;
        last = at;
    }
    const qsizetype screens = result.out.indexOf(QStringLiteral("\"screens\""));
    qsizetype previous = screens;
    for (const char* key : {"bidders", "cv", "relative_distance", "cv_suspicious", "rd_suspicious"}) {
        // The screen keys are searched only from the `screens` key onward, so matches inside the
        // pairs do not count.
        const qsizetype at = result.out.indexOf(QStringLiteral("\"%1\"").arg(QLatin1String(key)), screens);
        EXPECT_GT(at, previous) << key;
        previous = at;
    }
}

TEST_F(SimilarityCli, ExportsThePairsAndTheirEvidence)
{
    const QString path = m_home.filePath(QStringLiteral("雷同性分析.xlsx"));
    const clitest::CliResult result =
        run({QStringLiteral("similarity"), gcid, QStringLiteral("--xlsx"), path});
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    // Anything over 4000 bytes counts as a written workbook; without a project id the command
    // exits with 2.
    EXPECT_GT(QFileInfo(path).size(), 4000);
    EXPECT_EQ(run({QStringLiteral("similarity")}).code, 2);
}

// The table for the evaluation report, from the home's template: text that copies, the pair on top.
TEST_F(SimilarityCli, PrintsThePairsAsATableForTheEvaluationReport)
{
    const QString path = m_home.filePath(QStringLiteral("雷同性分析.pdf"));
    // Laid out with fonts, so made by the program itself, as a user's script runs it.
    clitest::CliProcess process(m_home.path(),
                                {QStringLiteral("similarity"), gcid, QStringLiteral("--pdf"), path});
    // `/Count 1` means a one-page document, and `/ToUnicode` maps the glyphs back to text so it
    // copies.
    const clitest::CliResult result = process.finish();
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.contains("/Count 1"));
    EXPECT_TRUE(pdf.contains("/ToUnicode"));
    // The template the table is laid out from is in the home's report folder.
    EXPECT_TRUE(QFileInfo::exists(m_home.filePath(QStringLiteral("report/雷同性分析.html"))));
}

} // namespace

namespace {

// A bidder who hands in a byte-identical copy of 东南's file: the pair comes first with score 1, and the
// bidder list shows the same fingerprint for both.
TEST_F(SimilarityCli, PutsAByteIdenticalCopyFirstWithScoreOne)
{
    const qint64 original = bidderNamed(QStringLiteral("东南建设集团有限公司"));
    // Every demo bidder's file has the same name in a folder of its own: the one with 东南's hash.
    const QJsonObject file =
        rows(QStringLiteral("SELECT WJM, WJSHA256 FROM GCMS WHERE TBRID=%1 AND WJM<>''").arg(original))
            .first()
            .toObject();
    // The file name and SHA-256 stored for 东南's project row; the name alone cannot pick the file,
    // since every bidder's file has the same name.
    const QString name = file.value(QStringLiteral("WJM")).toString();
    QString source;
    QDirIterator files(m_home.filePath(QStringLiteral("示例投标文件")), {name}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (source.isEmpty() && files.hasNext()) {
        QFile candidate(files.next());
        ASSERT_TRUE(candidate.open(QIODevice::ReadOnly));
        // `toHex` gives lowercase hex, which is compared with the stored hash as bytes.
        if (QCryptographicHash::hash(candidate.readAll(), QCryptographicHash::Sha256).toHex() ==
            file.value(QStringLiteral("WJSHA256")).toString().toLatin1())
            source = candidate.fileName();
    }
    ASSERT_FALSE(source.isEmpty()) << name.toStdString();
    // The copy is put at the top of the home, outside the demo bid folders.
    const QString copy = m_home.filePath(QStringLiteral("复制-") + name);
    ASSERT_TRUE(QFile::copy(source, copy));
    // The copy is registered as a new bidder of the same project.
    const clitest::CliResult added = run(
        {QStringLiteral("bidder"), QStringLiteral("add"), gcid, QStringLiteral("复制建设有限公司"), copy});
    ASSERT_EQ(added.code, 0) << added.err.toStdString();
    const qint64 copier = bidderNamed(QStringLiteral("复制建设有限公司"));

    const clitest::CliResult result = run({QStringLiteral("similarity"), gcid, QStringLiteral("--json")});
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    const QJsonArray pairs =
        QJsonDocument::fromJson(result.out.toUtf8()).object().value(QStringLiteral("pairs")).toArray();
    ASSERT_FALSE(pairs.isEmpty());
    const QJsonObject first = pairs.first().toObject();
    // The pair may list the two bidders in either order, so it is compared as a set.
    EXPECT_EQ(QSet<qint64>({first.value(QStringLiteral("a")).toInteger(),
                            first.value(QStringLiteral("b")).toInteger()}),
              QSet<qint64>({original, copier}));
    EXPECT_TRUE(first.value(QStringLiteral("identical_file")).toBool());
    // Only the type of the metadata flag is checked, not its value.
    EXPECT_TRUE(first.value(QStringLiteral("identical_file_metadata")).isBool());
    EXPECT_EQ(first.value(QStringLiteral("score")).toDouble(), 1.0);
    // No other pair may be marked as an identical file.
    for (qsizetype i = 1; i < pairs.size(); ++i)
        EXPECT_FALSE(pairs.at(i).toObject().value(QStringLiteral("identical_file")).toBool()) << i;

    const clitest::CliResult bidders = run({QStringLiteral("bidders"), gcid, QStringLiteral("--json")});
    QHash<qint64, QString> fingerprints;
    for (const QJsonValue& row : QJsonDocument::fromJson(bidders.out.toUtf8()).array())
        fingerprints.insert(row.toObject().value(QStringLiteral("TBRID")).toInteger(),
                            row.toObject().value(QStringLiteral("WJZW")).toString());
    // The first run of 64 lowercase hex digits in the original's fingerprint must also appear in
    // the copier's.
    const QString hash =
        QRegularExpression(QStringLiteral("[0-9a-f]{64}")).match(fingerprints.value(original)).captured();
    EXPECT_FALSE(hash.isEmpty()) << fingerprints.value(original).toStdString();
    EXPECT_TRUE(fingerprints.value(copier).contains(hash)) << fingerprints.value(copier).toStdString();
}

} // namespace
