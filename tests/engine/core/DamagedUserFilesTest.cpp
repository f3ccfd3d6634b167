/*
 * Checks how the home folder deals with damaged user files. A settings file that is not text in
 * any known encoding, or a grid layout file that is not a layout file, is renamed aside with a
 * ".damaged-" and date suffix and replaced by a default. The replacement is reported as a
 * ReplacedFile whose notice names the file and the reason. Files that are readable text, or
 * layouts with only odd values or unknown grids, are left untouched. SetUp initialises a home in a
 * temporary folder, and each test then damages one file and runs the replacement again.
 */
#include "core/DamagedUserFiles.h"
#include "core/GridLayoutDefaults.h"
#include "core/GridLayoutFile.h"
#include "core/GridLayoutStore.h"
#include "core/HomeFolder.h"
#include "core/IniDocument.h"
#include "core/SysConfig.h"
#include "store/HomeSetup.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bidreview::core;
using namespace Qt::StringLiterals;

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray Encoded(const char* codec, const QString& text)
{
    QStringEncoder encoder(codec);
    return encoder.encode(text);
}

class DamagedUserFiles : public ::testing::Test
{
  protected:
    // Creates the home's files first, so each test changes only the one file it damages.
    void SetUp() override { bidreview::store::InitializeHome(m_home); }

    // The name a file put aside today gets.
    static QString AsideName(const QString& path)
    {
        // The date makes every copy from the same day share this prefix, so later checks compare
        // with startsWith where a second copy may have a longer name.
        return path + u".damaged-"_s + QDate::currentDate().toString(u"yyyyMMdd"_s);
    }
    QStringList asideFiles() const
    {
        // Only the home's root folder is searched for copies put aside.
        return QDir(m_home.root()).entryList({u"*.damaged-*"_s}, QDir::Files, QDir::Name);
    }

    QTemporaryDir m_dir;
    // Declared after m_dir, so it is built from a folder that already exists.
    HomeFolder m_home{m_dir.path()};
};

} // namespace

TEST_F(DamagedUserFiles, SettingsThatAreNoTextAreKeptAsideForAFreshDefault)
{
    const QByteArray zeros = QByteArray(512, '\0');
    const QByteArray invalid = "[\xC9\xE8\xD6\xC3]\r\n\x81\x20\xFF=1\r\n"; // a lead byte no GBK character has
    for (const QByteArray& damaged : {zeros, invalid}) {
        WriteFile(m_home.settingsPath(), damaged);
        // InitializeHome both replaces the damaged file and returns what it replaced.
        const std::vector<ReplacedFile> replaced = bidreview::store::InitializeHome(m_home);

        ASSERT_EQ(replaced.size(), 1u);
        EXPECT_EQ(replaced.at(0).path, m_home.settingsPath());
        // The copy put aside holds exactly the damaged bytes.
        EXPECT_EQ(ReadFile(replaced.at(0).keptAs), damaged);
        EXPECT_TRUE(replaced.at(0).keptAs.startsWith(AsideName(m_home.settingsPath())));
        const QString notice = ReplacedFileNotice(replaced.at(0));
        EXPECT_TRUE(notice.contains(u"系统设置.ini"_s)) << notice.toStdString();
        EXPECT_TRUE(notice.contains(replaced.at(0).reason)) << notice.toStdString();

        const QByteArray fresh = ReadFile(m_home.settingsPath());
        EXPECT_TRUE(IniDocument::damageOf(fresh).isEmpty());
        // The fresh settings carry this default value of "1".
        EXPECT_EQ(IniDocument::fromBytes(fresh).value(u"功能设置"_s, u"检查晨曦设备费"_s), u"1"_s);
        EXPECT_TRUE(SysConfig(m_home.settingsPath()).dailyHint());
        // Told once: the fresh file is no longer damaged.
        EXPECT_TRUE(bidreview::store::InitializeHome(m_home).empty());
    }
    // The second copy of the day did not overwrite the first.
    EXPECT_EQ(asideFiles().size(), 2) << asideFiles().join(u' ').toStdString();
}

// Conservative: text in any encoding the file may have is the user's, whatever its keys say.
TEST_F(DamagedUserFiles, SettingsInAnyKnownEncodingAreNeverReplaced)
{
    const QString text = u"[其他工具]\r\n未知的键=值\r\n没有等号的行\r\n[功能设置]\r\n每日提示=abc\r\n"_s;
    // The same text in GB18030, UTF-8 with and without a BOM, and UTF-16 LE and BE with their
    // BOMs, plus an empty file. None of these may be replaced, even though the text has an unknown
    // key, a line with no "=" and a non-numeric value.
    const QByteArrayList files{Encoded("GB18030", text),
                               text.toUtf8(),
                               QByteArray("\xEF\xBB\xBF") + text.toUtf8(),
                               QByteArray("\xFF\xFE") + Encoded("UTF-16LE", text),
                               QByteArray("\xFE\xFF") + Encoded("UTF-16BE", text),
                               QByteArray()};
    for (const QByteArray& bytes : files) {
        WriteFile(m_home.settingsPath(), bytes);
        EXPECT_TRUE(ReplaceDamagedUserFiles(m_home).empty());
        // The file must keep exactly the bytes written into it.
        EXPECT_EQ(ReadFile(m_home.settingsPath()), bytes);
    }
    EXPECT_TRUE(asideFiles().isEmpty());
}

TEST_F(DamagedUserFiles, LayoutFileThatIsNoLayoutFileIsKeptAsideForTheBuiltInLayouts)
{
    const QByteArray cases[] = {
        QByteArray(),                                              // never written
        "<GridInfo><Grid GridName=\"asgGC\"><Col>",                // cut off
        QByteArray("\0\0\0\0garbage", 11),                         // no XML
        "<?xml version=\"1.0\"?><Bid><Project Name=\"x\"/></Bid>", // another program's document
    };
    for (const QByteArray& damaged : cases) {
        SCOPED_TRACE(damaged.toStdString());
        // Deleting earlier copies lets each case expect exactly AsideName instead of a numbered
        // name.
        for (const QString& file : asideFiles())
            QFile::remove(m_home.filePath(file));
        WriteFile(m_home.gridLayoutPath(), damaged);
        const std::vector<ReplacedFile> replaced = ReplaceDamagedUserFiles(m_home);

        ASSERT_EQ(replaced.size(), 1u);
        EXPECT_EQ(replaced.at(0).path, m_home.gridLayoutPath());
        EXPECT_EQ(replaced.at(0).keptAs, AsideName(m_home.gridLayoutPath()));
        EXPECT_EQ(ReadFile(replaced.at(0).keptAs), damaged);
        EXPECT_TRUE(ReplacedFileNotice(replaced.at(0)).contains(u"GridInfo.xml"_s));
        // After the replacement, asgGC loads its built-in layout of at least three columns.
        const auto layouts = LoadGridLayouts(m_home.gridLayoutPath(), {u"asgGC"_s});
        EXPECT_GE(layouts.at(0).columns.size(), 3u);
    }
}

// A value of the wrong form costs the screen its layout when it opens (and is told then); the file and
// every other grid in it stay the user's.
TEST_F(DamagedUserFiles, LayoutFileWithUnknownGridsOrBadValuesIsKept)
{
    const QByteArray layouts =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GridInfo><Grid GridName=\"mine\">"
        "<Col><IsSum>vielleicht</IsSum></Col></Grid><Other/></GridInfo>";
    WriteFile(m_home.gridLayoutPath(), layouts);
    EXPECT_TRUE(ReplaceDamagedUserFiles(m_home).empty());
    EXPECT_EQ(ReadFile(m_home.gridLayoutPath()), layouts);
    EXPECT_TRUE(asideFiles().isEmpty());
}

// Adding the built-in grids wrote them into whatever XML document had the file's name.
TEST_F(DamagedUserFiles, ForeignXmlIsNeverAppendedTo)
{
    const QByteArray foreign = "<?xml version=\"1.0\"?>\n<Bid><Project Name=\"x\"/></Bid>\n";
    WriteFile(m_home.gridLayoutPath(), foreign);
    // Adding the defaults reports success but leaves the foreign document's bytes unchanged.
    EXPECT_TRUE(WriteDefaultGridLayouts(m_home));
    EXPECT_EQ(ReadFile(m_home.gridLayoutPath()), foreign);
    // Saving into a foreign document fails, and the file is again left unchanged.
    EXPECT_FALSE(SaveGridLayouts(m_home.gridLayoutPath(), {GridLayout{u"asgGC"_s, {GridColumn{}}}}));
    EXPECT_EQ(ReadFile(m_home.gridLayoutPath()), foreign);
}
