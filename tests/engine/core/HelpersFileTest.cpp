/*
 * Tests the file helpers. FileBaseName and SplitText are checked on name and text tables.
 * ListFiles and ListFolders run on a folder tree built fresh in a temporary directory for each
 * test. The program-file helpers are compared with QFileInfo of the running test binary and with
 * the build's version macros.
 */
#include "core/FileError.h"
#include "core/FileLists.h"
#include "core/ProgramFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QVersionNumber>
#include <gtest/gtest.h>

using namespace bidreview::core;

namespace {

// A bid folder with files of several extensions, a hidden file, a folder named like a file
// and two levels of subfolders.
class HelpersFileLists : public ::testing::Test
{
  protected:
    // Folders are made before files because touching "sub/d.xml" or "sub/deeper/e.Xml" needs the
    // folder to exist. mkpath also creates the parents of "sub/deeper".
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char* folder : {"f.xml", "sub/deeper", "投标人乙", ".hidden"})
            ASSERT_TRUE(QDir(root()).mkpath(QString::fromUtf8(folder)));
        for (const char* file :
             {"a.xml", "B.XML", ".hid.xml", "c.txt", "noext", "sub/d.xml", "sub/deeper/e.Xml"})
            touch(QString::fromUtf8(file));
        touch(QStringLiteral("投标人乙/标书.xml"));
    }

    QString root() const { return m_dir.path(); }
    QString path(const char* relative) const { return root() + u'/' + QLatin1String(relative); }
    // Opening for writing creates an empty file. A failed ASSERT here only returns from touch, but
    // gtest still marks the test failed.
    void touch(const QString& relative) const
    {
        QFile file(root() + u'/' + relative);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << relative.toStdString();
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST(HelpersFileNames, FileBaseNameAndSplitText)
{
    struct NameCase
    {
        const char16_t* path;
        const char16_t* base;
    };
    // The extension is only the part after the last point of the final name: "a.b.xml" gives
    // "a.b", a point in a folder name is ignored under either separator, and ".hidden" gives an
    // empty base.
    const NameCase names[] = {
        {u"C:\\bids\\a.b.xml", u"a.b"},
        {u"/tmp/x/bid.XML", u"bid"},
        {u"noext", u"noext"},
        {u"dir.d/file", u"file"},
        {u"dir.d\\file", u"file"},
        {u".hidden", u""},
        {u"", u""},
        {u"评标工程/某工程.mdb", u"某工程"},
    };
    for (const NameCase& c : names)
        EXPECT_EQ(FileBaseName(QString::fromUtf16(c.path)), QString::fromUtf16(c.base));

    struct SplitCase
    {
        const char* text;
        const char* separator;
        QStringList pieces;
    };
    // Empty pieces between separators are kept, but one trailing empty piece is dropped: "a,b,,"
    // gives a, b and one empty piece. Empty text gives no pieces, and an empty separator returns
    // the text whole.
    const SplitCase splits[] = {
        {"a,,b,", ",", {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {"", ",", {}},
        {",", ",", {QString()}},
        {",a", ",", {QString(), QStringLiteral("a")}},
        {"a,b,,", ",", {QStringLiteral("a"), QStringLiteral("b"), QString()}},
        {"a", ",", {QStringLiteral("a")}},
        {"a;;b;;", ";;", {QStringLiteral("a"), QStringLiteral("b")}},
        {"a,b", "", {QStringLiteral("a,b")}},
    };
    for (const SplitCase& c : splits)
        EXPECT_EQ(SplitText(QLatin1String(c.text), QLatin1String(c.separator)), c.pieces) << c.text;
}

TEST_F(HelpersFileLists, ListFilesAppendsMatchingEntries)
{
    // Not recursive: names without extension, hidden entries included, the list kept; a folder
    // counts like a file here.
    QStringList names{QStringLiteral("earlier")};
    // Only the sample's extension matters and it matches in any case: "a.xml", "B.XML" and the
    // folder "f.xml" are listed, while "c.txt" and the files in "sub" are not.
    ListFiles(root(), QStringLiteral("sample.XML"), names, false, false);
    EXPECT_EQ(names, (QStringList{QStringLiteral("earlier"), QStringLiteral(".hid"), QStringLiteral("a"),
                                  QStringLiteral("B"), QStringLiteral("f")}));

    // Recursive with full paths: the folder named like a file is searched instead of listed.
    QStringList paths;
    // The folder part of the sample is ignored; with recursion on, "e.Xml" two levels down and the
    // file in the Chinese-named folder are found.
    ListFiles(root(), QStringLiteral("C:\\样本\\x.xml"), paths, true, true);
    EXPECT_EQ(paths, (QStringList{path(".hid.xml"), path("a.xml"), path("B.XML"), path("sub/d.xml"),
                                  path("sub/deeper/e.Xml"), root() + u"/投标人乙/标书.xml"}));

    // A sample without extension picks the entries without one; a trailing "/" does not double.
    QStringList plain;
    ListFiles(root() + u'/', QStringLiteral("sample"), plain, true, true);
    EXPECT_EQ(plain, QStringList{path("noext")});

    QStringList none{QStringLiteral("kept")};
    // A missing folder adds nothing and leaves the earlier entries in place.
    ListFiles(path("missing"), QStringLiteral("a.xml"), none, true, true);
    EXPECT_EQ(none, QStringList{QStringLiteral("kept")});
}

TEST_F(HelpersFileLists, ListFoldersGivesDirectVisibleSubfolders)
{
    // Only direct children are listed; ".hidden" is left out and "deeper" is not reached from the
    // root.
    EXPECT_EQ(ListFolders(root()),
              (QStringList{QStringLiteral("f.xml"), QStringLiteral("sub"), QStringLiteral("投标人乙")}));
    EXPECT_TRUE(ListFolders(path("sub/deeper")).isEmpty());
    EXPECT_TRUE(ListFolders(path("missing")).isEmpty());
}

TEST(HelpersProgramFile, FolderTimeAndVersion)
{
    const QString program = QCoreApplication::applicationFilePath();
    // The folder ends with a slash so that file names can be appended directly.
    EXPECT_EQ(ProgramFolder(), QFileInfo(program).absolutePath() + u'/');

    const QDateTime written = QFileInfo(program).lastModified();
    const QDateTime time = ProgramFileTime();
    EXPECT_EQ(time.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(time.time().msec(), 0);
    // The time is the file's modification time in local time with its milliseconds cut off, e.g.
    // 12:00:05.873 becomes 12:00:05.000.
    EXPECT_EQ(time, written.addMSecs(-written.time().msec()));

    try {
        FileWriteTime(QStringLiteral("/no/such/file.exe"));
        ADD_FAILURE() << "an unreadable file must raise";
    } catch (const FileError& e) {
        // The missing path is kept both as path() and inside the message text.
        EXPECT_EQ(e.path(), u"/no/such/file.exe");
        EXPECT_TRUE(e.message().contains(u"/no/such/file.exe"));
    }

    struct Case
    {
        int major, minor, release, build;
        const char* text;
    };
    // The release number appears only when nonzero, and a build number switches to the "Ver ...
    // Build n" form, so (2,1,0,45) gives "Ver 2.1 Build 45". A zero minor is still written, as in
    // "3.0".
    const Case cases[] = {
        {2, 1, 0, 0, "2.1"},
        {2, 1, 3, 0, "2.1.3"},
        {2, 1, 3, 45, "Ver 2.1.3 Build 45"},
        {2, 1, 0, 45, "Ver 2.1 Build 45"},
        {0, 1, 0, 0, "0.1"},
        {3, 0, 0, 0, "3.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileVersionText(c.major, c.minor, c.release, c.build), QLatin1String(c.text)) << c.text;

    // The program's version text must match the formatter fed with BIDREVIEW_VERSION and the build
    // number macro, so both come from the same build settings.
    const QVersionNumber version = QVersionNumber::fromString(QStringLiteral(BIDREVIEW_VERSION));
    EXPECT_EQ(ProgramVersionText(), FileVersionText(version.majorVersion(), version.minorVersion(),
                                                    version.microVersion(), BIDREVIEW_BUILD_NUMBER));
}
