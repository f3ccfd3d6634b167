/*
 * Tests the `settings get` and `settings set` commands against a settings INI file kept in a
 * per-test temporary folder. The file starts empty or is written by `writeGbk` in GB18030, and is
 * read back as raw bytes. The tests cover a round trip that must keep the encoding and layout,
 * defaults for keys missing from the file, and refusals of values that do not fit their setting.
 */
#include "CliTestSupport.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Result = clitest::CliResult;

class SettingsCliTest : public ::testing::Test
{
  protected:
    // Not the demo project: each test runs the tool in its own empty temporary folder.
    Result run(const QStringList& args) { return clitest::RunCliIn(m_dir.path(), args); }

    QString settingsPath() const { return m_dir.filePath(u"系统设置.ini"_s); }

    QByteArray fileBytes() const
    {
        QFile file(settingsPath());
        // A missing file reads as an empty byte array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void writeGbk(const QString& text)
    {
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(gbk(text));
    }

    static QByteArray gbk(const QString& text)
    {
        // GB18030 encodes every text GBK does, with the same bytes.
        QStringEncoder encoder("GB18030");
        return encoder.encode(text);
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SettingsCliTest, GetAndSetRoundTripOnAGbkFile)
{
    writeGbk(u"[颜色设置]\r\n错误颜色=clred\r\n[功能设置]\r\n每日提示位置=7\r\n"_s);

    const Result get = run({u"settings"_s, u"get"_s, u"功能设置"_s, u"每日提示位置"_s});
    ASSERT_EQ(get.code, 0) << get.err.toStdString();
    EXPECT_EQ(get.out, u"7\n"_s);

    const Result set = run({u"settings"_s, u"set"_s, u"功能设置"_s, u"每日提示位置"_s, u"12"_s});
    ASSERT_EQ(set.code, 0) << set.err.toStdString();
    EXPECT_EQ(run({u"settings"_s, u"get"_s, u"功能设置"_s, u"每日提示位置"_s}).out, u"12\n"_s);

    ASSERT_EQ(run({u"settings"_s, u"set"_s, u"其他"_s, u"说明"_s, u"中文"_s}).code, 0);
    // Byte for byte: the existing lines stay, the changed value is updated in place, and the new
    // section is appended with CRLF line ends, all still in GB18030.
    EXPECT_EQ(
        fileBytes(),
        gbk(u"[颜色设置]\r\n错误颜色=clred\r\n[功能设置]\r\n每日提示位置=12\r\n[其他]\r\n说明=中文\r\n"_s));
}

TEST_F(SettingsCliTest, MissingKeysPrintTheirDefaultOrFail)
{
    const Result known = run({u"settings"_s, u"get"_s, u"颜色设置"_s, u"选择行颜色"_s});
    EXPECT_EQ(known.code, 0);
    // With no settings file, a known key prints its default.
    EXPECT_EQ(known.out, u"$00FFD9B3\n"_s);

    const Result unknown = run({u"settings"_s, u"get"_s, u"颜色设置"_s, u"没有"_s});
    EXPECT_EQ(unknown.code, 1);
    EXPECT_TRUE(unknown.out.isEmpty());
    EXPECT_FALSE(unknown.err.isEmpty());
    // An unknown key fails with nothing on stdout and does not create the file.
    EXPECT_FALSE(QFile::exists(settingsPath()));
}

TEST_F(SettingsCliTest, RefusesValuesThatDoNotFitTheSetting)
{
    struct Case
    {
        QString section;
        QString key;
        QString value;
        int code;
    };
    // A word that is not a boolean, a word that is not a number and an unknown color name are
    // refused with 1. A `$` hex color and `true` are accepted.
    const Case cases[] = {
        {u"功能设置"_s, u"每日提示"_s, u"vielleicht"_s, 1}, {u"功能设置"_s, u"每日提示位置"_s, u"drei"_s, 1},
        {u"颜色设置"_s, u"错误颜色"_s, u"clNichts"_s, 1},   {u"颜色设置"_s, u"错误颜色"_s, u"$000000FF"_s, 0},
        {u"功能设置"_s, u"每日提示"_s, u"true"_s, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run({u"settings"_s, u"set"_s, c.section, c.key, c.value}).code, c.code)
            << c.value.toStdString();
    // The accepted `true` reads back as `1`.
    EXPECT_EQ(run({u"settings"_s, u"get"_s, u"功能设置"_s, u"每日提示"_s}).out, u"1\n"_s);
    EXPECT_EQ(run({u"settings"_s, u"get"_s, u"颜色设置"_s, u"错误颜色"_s}).out, u"$000000FF\n"_s);
    // A get with a section but no key exits with 2.
    EXPECT_EQ(run({u"settings"_s, u"get"_s, u"功能设置"_s}).code, 2);
}
