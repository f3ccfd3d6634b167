/*
 * Runs the CLI in a fresh temporary home after planting files it cannot read, and checks that each
 * is moved aside and reported once. WriteFile writes raw bytes, and Lines splits stderr into
 * nonempty lines so that the reports can be counted.
 */
#include "CliTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // An ASSERT in a helper returns from the helper only; the test is marked failed but its body
    // goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList Lines(const QString& text)
{
    return text.split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// The user learns once, in one line on stderr, which file was replaced and why; the command itself
// goes on with the fresh default.
TEST(DamagedFilesCli, ADamagedFileIsReplacedAndToldOnceInOneLine)
{
    QTemporaryDir home;
    const QString settings = home.filePath(u"系统设置.ini"_s);
    // 64 zero bytes make a settings file that cannot be read as settings.
    WriteFile(settings, QByteArray(64, '\0'));

    const clitest::CliResult first =
        clitest::RunCliIn(home.path(), {u"settings"_s, u"get"_s, u"功能设置"_s, u"每日提示"_s});
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    EXPECT_EQ(first.out, u"1\n"_s);
    const QStringList told = Lines(first.err);
    ASSERT_EQ(told.size(), 1) << first.err.toStdString();
    EXPECT_TRUE(told.first().contains(QDir::toNativeSeparators(settings))) << first.err.toStdString();
    EXPECT_TRUE(told.first().contains(u"系统设置.ini.damaged-"_s)) << first.err.toStdString();
    // The damaged file is kept under a name starting with 系统设置.ini.damaged-, and exactly one such
    // copy exists.
    EXPECT_EQ(QDir(home.path()).entryList({u"系统设置.ini.damaged-*"_s}).size(), 1);

    const clitest::CliResult second =
        clitest::RunCliIn(home.path(), {u"settings"_s, u"get"_s, u"功能设置"_s, u"每日提示"_s});
    EXPECT_EQ(second.code, 0);
    // The second run finds the freshly written file and reports nothing.
    EXPECT_TRUE(second.err.isEmpty()) << second.err.toStdString();

    // An XML file cut off before its closing tags; init must report it in one line, and a second
    // init stays silent.
    WriteFile(home.filePath(u"GridInfo.xml"_s), "<GridInfo><Grid GridName=\"asgGC\">");
    const clitest::CliResult init = clitest::RunCliIn(home.path(), {u"init"_s});
    ASSERT_EQ(init.code, 0) << init.err.toStdString();
    ASSERT_EQ(Lines(init.err).size(), 1) << init.err.toStdString();
    EXPECT_TRUE(init.err.contains(u"GridInfo.xml"_s)) << init.err.toStdString();
    EXPECT_TRUE(clitest::RunCliIn(home.path(), {u"init"_s}).err.isEmpty());
}
