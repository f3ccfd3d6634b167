#include "CliProcessSupport.h"
#include "CliTestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using clitest::CliResult;

namespace {

// The tables are laid out with fonts, so the archive is made by the program itself.
class ArchiveCli : public clitest::DemoProjectCli
{
  protected:
    CliResult program(const QStringList& args)
    {
        clitest::CliProcess process(m_home.path(), args);
        return process.finish();
    }
};

// The demo sealed with its printed tables, then checked; a file that is no archive is refused.
TEST_F(ArchiveCli, SealsTheDemoAndVerifiesItAndRefusesAnotherFile)
{
    ASSERT_EQ(run({QStringLiteral("reject"), gcid, QStringLiteral("2"), QStringLiteral("13")}).code, 0);
    const QString path = m_home.filePath(QStringLiteral("示例工程.zip"));
    const CliResult written = program({QStringLiteral("archive"), gcid, path});
    ASSERT_EQ(written.code, 0) << written.err.toStdString();
    const CliResult verified = run({QStringLiteral("archive"), QStringLiteral("verify"), path});
    EXPECT_EQ(verified.code, 0) << verified.out.toStdString() << verified.err.toStdString();
    EXPECT_TRUE(verified.out.startsWith(QStringLiteral("ok "))) << verified.out.toStdString();
    const CliResult log = run({QStringLiteral("log"), QStringLiteral("verify"), gcid});
    EXPECT_TRUE(verified.out.trimmed().endsWith(log.out.trimmed().section(u' ', 3)))
        << verified.out.toStdString() << log.out.toStdString();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("not an archive");
    file.close();
    const CliResult refused = run({QStringLiteral("archive"), QStringLiteral("verify"), path});
    EXPECT_NE(refused.code, 0);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("归档文件无法使用"))) << refused.err.toStdString();
}

} // namespace
