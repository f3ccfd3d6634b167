#include "CliTestSupport.h"
#include "registration/ControlBatchImport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using clitest::CliResult;

using namespace bidreview;

namespace {

// The demo project: its batch import folders are set and hold the control price and six bidders.
class RegistrationControlFolderCli : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        const CliResult demo = run({QStringLiteral("demo")});
        ASSERT_EQ(demo.code, 0) << demo.err.toStdString();
        gcid = demo.out.section(u'\n', 0, 0).trimmed();
    }

    CliResult run(const QStringList& args) { return clitest::RunCliIn(m_home.path(), args); }

    int count(const QString& sql)
    {
        const CliResult result = run({QStringLiteral("query"), gcid, sql});
        EXPECT_EQ(result.code, 0) << result.err.toStdString();
        return QJsonDocument::fromJson(result.out.toUtf8())
            .array()
            .at(0)
            .toObject()
            .value(QStringLiteral("n"))
            .toInt();
    }

    QTemporaryDir m_home;
    QString gcid;
};

} // namespace

TEST_F(RegistrationControlFolderCli, ReplacesTheControlPriceAndTheBidders)
{
    const CliResult imported = run({QStringLiteral("control"), QStringLiteral("import-folder"), gcid});

    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.trimmed().endsWith(QStringLiteral("\t示范教学楼工程")))
        << imported.out.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) AS n FROM TBR WHERE IsYSZJ=0")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) AS n FROM GCMS")), 1);
}

TEST_F(RegistrationControlFolderCli, KeepsTheBiddersWhenAskedAndGivesThemALinkedRow)
{
    const CliResult imported = run(
        {QStringLiteral("control"), QStringLiteral("import-folder"), gcid, QStringLiteral("--keep-bidders")});

    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    const qint64 project = imported.out.section(u'\t', 0, 0).toLongLong();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) AS n FROM TBR WHERE IsYSZJ=0")), 6);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) AS n FROM GCMS WHERE DYID=%1").arg(project)), 6);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) AS n FROM GCMS WHERE DYID<>0 AND DYID<>%1").arg(project)),
              0);
}

TEST_F(RegistrationControlFolderCli, AMissingTendererFolderFailsAndChangesNothing)
{
    const int projects = count(QStringLiteral("SELECT count(*) AS n FROM GCMS"));
    ASSERT_TRUE(QDir(m_home.filePath(QStringLiteral("示例投标文件"))).removeRecursively());

    const CliResult imported = run({QStringLiteral("control"), QStringLiteral("import-folder"), gcid});

    EXPECT_EQ(imported.code, 1);
    EXPECT_TRUE(imported.err.contains(QString::fromUtf16(registration::kTendererFolderMissingMessage)))
        << imported.err.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) AS n FROM GCMS")), projects);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) AS n FROM TBR WHERE IsYSZJ=0")), 6);
    EXPECT_EQ(run({QStringLiteral("control"), QStringLiteral("import-folder")}).code, 2);
}
