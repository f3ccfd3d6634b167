/*
 * Exercises SysConfig and IniDocument on a settings file in a temporary folder. A GB18030 file
 * with CRLF line ends must be read, and changes written back so that only the touched lines
 * differ. UTF-8 with a BOM and UTF-16 in either byte order must keep their encoding. A missing
 * file or key gives defaults, and a write that fails or would break the file must be refused with
 * lastError set. Setters write the file at once and return false on failure. The colour tests
 * cover names and $-hex values, which are stored blue-green-red.
 */
#include "core/IniDocument.h"
#include "core/SettingsColor.h"
#include "core/SysConfig.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bidreview::core;
using namespace Qt::StringLiterals;

namespace {

// GB18030 is a superset of GBK, so the ASCII and Chinese text here encodes just as GBK would.
QByteArray Gbk(const QString& text)
{
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

// A file that cannot be opened gives an empty array, so a missing file compares equal to empty
// bytes.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper returns only from the helper, and the calling test goes on after
// the failure is recorded.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// As the earlier program left it: GBK, CRLF, a comment, a section of another tool, odd spacing,
// and no line break after the last line.
const QString kWindowsFile = u"; 清单评标辅助系统\r\n"
                             u"[颜色设置]\r\n"
                             u"奇数行颜色=$00E0E0E0\r\n"
                             u"错误颜色 = clred\r\n"
                             u"\r\n"
                             u"[其他工具]\r\n"
                             u"名称=中文值\r\n"
                             u"[功能设置]\r\n"
                             u"每日提示=0\r\n"
                             u"每日提示位置=7"_s;

// Each test gets a new temporary folder, removed afterwards, and the file name in it is Chinese.
class SettingsFileTest : public ::testing::Test
{
  protected:
    QString path() const { return m_dir.filePath(u"系统设置.ini"_s); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SettingsFileTest, ReadsGbkFileOfTheEarlierProgram)
{
    WriteFile(path(), Gbk(kWindowsFile));
    const SysConfig config(path());
    // $00E0E0E0 is read as blue-green-red, which gives fromRgb(E0, E0, E0), and the name clred
    // gives red 255.
    EXPECT_EQ(config.oddRowColor(), SettingsColor::fromRgb(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(config.errorColor(), SettingsColor::fromRgb(255, 0, 0));
    EXPECT_EQ(config.evenRowColor(), SettingsColor::fromRgb(255, 255, 255)); // missing: clWindow
    EXPECT_FALSE(config.dailyHint());
    EXPECT_EQ(config.dailyHintPosition(), 7);
    EXPECT_TRUE(config.checkChenxiEquipmentFee()); // missing: default
    // storedText reads sections that SysConfig has no setter for, here the other tool's section.
    EXPECT_EQ(config.storedText(u"其他工具"_s, u"名称"_s), u"中文值"_s);
    EXPECT_EQ(IniDocument::load(path()).encoding(), IniDocument::Encoding::Gb18030);
}

TEST_F(SettingsFileTest, WritesGbkBackKeepingEveryUnchangedByte)
{
    WriteFile(path(), Gbk(kWindowsFile));
    SysConfig config(path());
    ASSERT_TRUE(config.setDailyHintPosition(8));
    ASSERT_TRUE(config.setImportConsumption(true));
    ASSERT_TRUE(config.setColor(SysSetting::ErrorColor, SettingsColor::fromRgb(0x80, 0x80, 0xFF)));
    ASSERT_TRUE(config.setBackgroundPicture(u"背景.bmp"_s));

    // The changed colour keeps its key exactly as written, with the blank before "=", and drops
    // only the blank after it. fromRgb(80, 80, FF) is written blue first, as $00FF8080. A new key
    // goes right after the last key of its section, a missing section goes at the end, and the
    // file gains a final CRLF.
    const QString expected = u"; 清单评标辅助系统\r\n"
                             u"[颜色设置]\r\n"
                             u"奇数行颜色=$00E0E0E0\r\n"
                             u"错误颜色 =$00FF8080\r\n"
                             u"\r\n"
                             u"[其他工具]\r\n"
                             u"名称=中文值\r\n"
                             u"[功能设置]\r\n"
                             u"每日提示=0\r\n"
                             u"每日提示位置=8\r\n"
                             u"导入定额消耗量=1\r\n"
                             u"[界面设置]\r\n"
                             u"背景图片=背景.bmp\r\n"_s;
    EXPECT_EQ(ReadFile(path()), Gbk(expected));
    EXPECT_TRUE(config.importConsumption());
    EXPECT_EQ(config.errorColor(), SettingsColor::fromRgb(0x80, 0x80, 0xFF));
}

TEST_F(SettingsFileTest, KeepsUtf8WithBomAndLineFeeds)
{
    // The BOM, the LF line ends and the "#" comment line all stay byte for byte.
    const QByteArray original = "\xEF\xBB\xBF" + u"[功能设置]\n每日提示=1\n# 注释\n"_s.toUtf8();
    WriteFile(path(), original);
    SysConfig config(path());
    ASSERT_TRUE(config.setDailyHint(false));
    EXPECT_EQ(ReadFile(path()), "\xEF\xBB\xBF" + u"[功能设置]\n每日提示=0\n# 注释\n"_s.toUtf8());
}

// Windows keeps a settings file that starts with a UTF-16 byte order mark in UTF-16. In "一ਊ一" one
// byte of a line feed's code unit stands next to the other across two characters, in either byte order.
TEST_F(SettingsFileTest, KeepsUtf16WithItsByteOrderMark)
{
    struct Case
    {
        const char* codec;
        QByteArray bom;
        IniDocument::Encoding encoding;
    };
    for (const Case& c : {Case{"UTF-16LE", "\xFF\xFE", IniDocument::Encoding::Utf16LE},
                          Case{"UTF-16BE", "\xFE\xFF", IniDocument::Encoding::Utf16BE}}) {
        SCOPED_TRACE(c.codec);
        const auto utf16 = [&c](const QString& text) -> QByteArray {
            QStringEncoder encoder(c.codec);
            return c.bom + QByteArray(encoder.encode(text));
        };
        WriteFile(path(), utf16(u"; 上\r\n[功能设置]\r\n每日提示=1\r\n说明=一ਊ一\r\n"_s));
        SysConfig config(path());
        EXPECT_TRUE(config.dailyHint());
        // storedText must return 一ਊ一 whole, so line breaks are found only in decoded characters.
        EXPECT_EQ(config.storedText(u"功能设置"_s, u"说明"_s), u"一ਊ一"_s);
        ASSERT_TRUE(config.setDailyHint(false));
        ASSERT_TRUE(config.setStoredText(u"其他"_s, u"键"_s, u"值"_s));
        // The new section is written in the file's own UTF-16 with CRLF, after the existing lines.
        EXPECT_EQ(ReadFile(path()),
                  utf16(u"; 上\r\n[功能设置]\r\n每日提示=0\r\n说明=一ਊ一\r\n[其他]\r\n键=值\r\n"_s));
        EXPECT_EQ(IniDocument::load(path()).encoding(), c.encoding);
    }
}

TEST_F(SettingsFileTest, NewFileIsUtf8WithoutBom)
{
    SysConfig config(path());
    ASSERT_TRUE(config.setDailyHintPosition(3));
    // A new file holds only the written section, in UTF-8 without a BOM and with CRLF line ends.
    EXPECT_EQ(ReadFile(path()), u"[功能设置]\r\n每日提示位置=3\r\n"_s.toUtf8());
}

TEST_F(SettingsFileTest, MissingFileGivesEveryDefault)
{
    const SysConfig config(path());
    // The values are blue-green-red, so 0x0000FF for errors is red and 0xFF0000 is blue.
    EXPECT_EQ(config.oddRowColor(), SettingsColor{0xF0FBFF});
    EXPECT_EQ(config.evenRowColor(), SettingsColor{0xFFFFFF});
    EXPECT_EQ(config.selectedRowColor(), SettingsColor{0xFFD9B3});
    EXPECT_EQ(config.activeCellColor(), SettingsColor{0xFF0000});
    EXPECT_EQ(config.readOnlyCellFontColor(), SettingsColor{0xFF0000});
    EXPECT_EQ(config.selectedNodeColor(), SettingsColor{0xFF8080});
    EXPECT_EQ(config.errorColor(), SettingsColor{0x0000FF});
    EXPECT_EQ(config.backgroundPicture(), u"background.bmp"_s);
    EXPECT_TRUE(config.dailyHint());
    EXPECT_EQ(config.dailyHintPosition(), 0);
    EXPECT_FALSE(config.importConsumption());
    EXPECT_FALSE(config.reviewItemsWithoutCodeAndUnit());
    EXPECT_FALSE(config.recalculateAllProjects());
    EXPECT_TRUE(config.checkChenxiEquipmentFee());
    EXPECT_EQ(config.xmlImportBaseFolder(), QString());
    EXPECT_EQ(config.tendererFolder(), QString());
    EXPECT_EQ(config.billDataFolder(), QString());
    // Reading alone never creates the file.
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(SettingsFileTest, BooleansReadAnyNonZeroIntegerAsTrue)
{
    struct Case
    {
        const char* text;
        bool expected;
    };
    // Any integer other than 0, including $-hex such as $10, is true. A value that is not an
    // integer, or is empty, leaves the default of true. Blanks are trimmed, so " 0 " is false.
    const Case cases[] = {{"1", true},  {"0", false},  {"2", true},
                          {"-1", true}, {"$10", true}, {"yes", true /* not a number: default */},
                          {"", true},   {" 0 ", false}};
    for (const Case& c : cases) {
        WriteFile(path(), u"[功能设置]\r\n每日提示="_s.toUtf8() + c.text + "\r\n");
        EXPECT_EQ(SysConfig(path()).dailyHint(), c.expected) << c.text;
    }
}

TEST_F(SettingsFileTest, KeepsColoursFromCreationAndRereadsTheRest)
{
    WriteFile(path(), Gbk(kWindowsFile));
    SysConfig first(path());
    SysConfig second(path());
    // Colours are read once when the object is made, but other settings are read from the file on
    // each call. So first keeps E0E0E0 and still sees the position 9 that second wrote.
    ASSERT_TRUE(second.setColor(SysSetting::OddRowColor, SettingsColor{0x123456}));
    ASSERT_TRUE(second.setDailyHintPosition(9));
    EXPECT_EQ(first.oddRowColor(), SettingsColor{0xE0E0E0});
    EXPECT_EQ(first.dailyHintPosition(), 9);
    EXPECT_EQ(SysConfig(path()).oddRowColor(), SettingsColor{0x123456});
}

TEST_F(SettingsFileTest, FailedWriteReportsAndChangesNothing)
{
    // The folder nicht does not exist, so the write fails and no file appears.
    const QString missingFolder = m_dir.filePath(u"nicht/da.ini"_s);
    SysConfig config(missingFolder);
    EXPECT_FALSE(config.setDailyHint(false));
    EXPECT_FALSE(config.lastError().isEmpty());
    EXPECT_FALSE(QFile::exists(missingFolder));

    WriteFile(path(), Gbk(kWindowsFile));
    SysConfig existing(path());
    // A value containing a line break would add a section line, and a key containing "=" could not
    // be read back as the same key. Both are refused before anything is written, so the file keeps
    // every byte.
    EXPECT_FALSE(existing.setStoredText(u"功能设置"_s, u"每日提示"_s, u"1\r\n[颜色设置]"_s));
    EXPECT_FALSE(existing.setStoredText(u"功能设置"_s, u"a=b"_s, u"1"_s));
    EXPECT_EQ(ReadFile(path()), Gbk(kWindowsFile));
}

TEST(SettingsColorText, ReadsNamesAndNumbers)
{
    struct Case
    {
        QString text;
        std::optional<quint32> bgr;
    };
    // Names match in any letter case. Hex after $ or 0x is taken as written, in blue-green-red
    // order, and decimal 255 is red. $FF000005 gives the same 0xFFFFFF as clWindow, while
    // $12345678, with a different high byte, is refused.
    const Case cases[] = {
        {u"clCream"_s, 0xF0FBFF},      {u"clred"_s, 0x0000FF},     {u"CLBLUE"_s, 0xFF0000},
        {u"clWindow"_s, 0xFFFFFF},     {u"$00FF8080"_s, 0xFF8080}, {u"$00ffd9b3"_s, 0xFFD9B3},
        {u"$FF000005"_s, 0xFFFFFF},    {u"255"_s, 0x0000FF},       {u"0x00808080"_s, 0x808080},
        {u"clNichts"_s, std::nullopt}, {u""_s, std::nullopt},      {u"$12345678"_s, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<SettingsColor> color = ParseColorText(c.text);
        EXPECT_EQ(color.has_value(), c.bgr.has_value()) << c.text.toStdString();
        if (color && c.bgr) {
            EXPECT_EQ(color->bgr, *c.bgr) << c.text.toStdString();
        }
    }
}

TEST(SettingsColorText, WritesNamesOrBlueGreenRedHex)
{
    // A colour that has a name is written by that name. Any other colour is written as $00
    // followed by its blue, green and red bytes, so fromRgb(12, 34, 56) gives $00563412, which
    // reads back to the same colour.
    EXPECT_EQ(ColorText(SettingsColor{0xFF0000}), u"clBlue"_s);
    EXPECT_EQ(ColorText(SettingsColor{0xF0FBFF}), u"clCream"_s);
    EXPECT_EQ(ColorText(SettingsColor{0xFFD9B3}), u"$00FFD9B3"_s);
    const SettingsColor color = SettingsColor::fromRgb(0x12, 0x34, 0x56);
    EXPECT_EQ(ColorText(color), u"$00563412"_s);
    EXPECT_EQ(ParseColorText(ColorText(color)), color);
    EXPECT_EQ(color.red(), 0x12);
    EXPECT_EQ(color.green(), 0x34);
    EXPECT_EQ(color.blue(), 0x56);
}

TEST(SettingsIniDocument, FindsNamesLikeWindowsAndAddsKeysAfterTheSectionsLastKey)
{
    // Section and key names match in any letter case, and the surrounding quotes are dropped from
    // a value. The new key in A goes right after key, before the blank line and B's comment. Bytes
    // without a BOM are read as UTF-8.
    IniDocument document = IniDocument::fromBytes("[A]\nkey = \"quoted value\"\n\n; about B\n[B]\nx=1\n");
    EXPECT_EQ(document.value(u"a"_s, u"KEY"_s), u"quoted value"_s);
    EXPECT_EQ(document.value(u"B"_s, u"y"_s), std::nullopt);
    document.setValue(u"a"_s, u"new"_s, u"2"_s);
    EXPECT_EQ(document.toBytes(), "[A]\nkey = \"quoted value\"\nnew=2\n\n; about B\n[B]\nx=1\n");
    EXPECT_EQ(document.encoding(), IniDocument::Encoding::Utf8);
}
