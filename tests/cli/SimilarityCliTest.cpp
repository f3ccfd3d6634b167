#include "CliProcessSupport.h"
#include "CliTestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

using clitest::DemoProjectCli;

namespace {

class SimilarityCli : public DemoProjectCli
{
  protected:
    qint64 bidderNamed(const QString& name)
    {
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
    EXPECT_LT(pairs.at(1).toObject().value(QStringLiteral("score")).toDouble(), 0.1);
    for (qsizetype i = 1; i < pairs.size(); ++i)
        EXPECT_LE(pairs.at(i).toObject().value(QStringLiteral("score")).toDouble(),
                  pairs.at(i - 1).toObject().value(QStringLiteral("score")).toDouble());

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
    const clitest::CliResult result = process.finish();
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.contains("/Count 1"));
    EXPECT_TRUE(pdf.contains("/ToUnicode"));
    EXPECT_TRUE(QFileInfo::exists(m_home.filePath(QStringLiteral("report/雷同性分析.html"))));
}

} // namespace
