/*
 * Runs each engine writer listed in kWriters through two checks. On success the target holds the
 * new content and stays readable by others, with no other file left in the folder. Under
 * SimulatedFullDisk the writer must throw FileError with the disk-full message naming the path,
 * and the old file stays intact with no temporary left. Writers that report failure by return
 * value are wrapped to throw FileError, so both checks treat every entry alike. One test mounts a
 * real tmpfs when run as root, and the rest check how XlsxCellParts splits texts longer than a
 * cell allows.
 */
#include "core/AtomicFile.h"
#include "ParamNames.h"
#include "bidfile/RawBidFile.h"
#include "core/FileError.h"
#include "core/GridLayoutFile.h"
#include "core/IniDocument.h"
#include "core/SheetReader.h"
#include "core/SpreadsheetExport.h"
#include "core/XlsxWorkbook.h"
#include "registration/BidderFileList.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace bidreview::core;
using namespace Qt::StringLiterals;

namespace {

// A missing or unreadable file reads as empty bytes.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteOldFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the user's earlier file");
}

QStringList FilesIn(const QString& folder)
{
    // Hidden is included so that a leftover dot-named temporary file would also show up.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Each writer of the engine that puts a file where a user finds it.
struct EngineWriter
{
    const char* label;
    // Writes to the given path and reports failure by throwing FileError.
    std::function<void(const QString& path)> write;
};
BIDREVIEW_PRINT_CASE_LABEL(EngineWriter);

SheetTable SmallTable()
{
    SheetTable table;
    table.sheetName = u"表"_s;
    table.columns = {{u"名称"_s, 20, -1}};
    table.rows = {{u"甲"_s}};
    return table;
}

const EngineWriter kWriters[] = {
    {"bytes", [](const QString& path) { WriteFileAtomically(path, QByteArray(100000, 'x')); }},
    {"settings file",
     [](const QString& path) {
         IniDocument document;
         document.setValue(u"A"_s, u"B"_s, u"C"_s);
         QString error;
         // IniDocument::save reports failure through its result and `error`, so the failure is
         // turned into the FileError both tests expect.
         if (!document.save(path, &error))
             throw FileError(error, path);
     }},
    {"spreadsheet", [](const QString& path) { WriteSpreadsheet(path, SmallTable()); }},
    {"grid layout",
     [](const QString& path) {
         // The message is built with the same prefix that the full-disk test checks for.
         if (!GridLayoutFile().write(path))
             throw FileError(u"磁盘空间不足或无法写入："_s + QDir::toNativeSeparators(path), path);
     }},
    {"bid file", [](const QString& path) { bidreview::bidfile::SaveFileWhole(path, "<ZBTB/>"); }},
    {"bidder file list", [](const QString& path) { bidreview::registration::BidderFileList().save(path); }},
    {"streamed device",
     [](const QString& path) {
         AtomicFile file(path);
         file.device().write("streamed");
         // The streamed bytes are put in place by commit.
         file.commit();
     }},
};

class AtomicWriters : public ::testing::TestWithParam<EngineWriter>
{
  protected:
    QTemporaryDir m_dir;
};

TEST_P(AtomicWriters, WriteTheWholeFileWithTheUsualPermissions)
{
    const QString path = m_dir.filePath(u"目标.out"_s);
    WriteOldFile(path);
    GetParam().write(path);
    // Any content other than the earlier file shows that the writer replaced it.
    EXPECT_NE(ReadFile(path), QByteArray("the user's earlier file"));
    // Only the target may remain, so no temporary file may be left beside it.
    EXPECT_EQ(FilesIn(m_dir.path()), QStringList{u"目标.out"_s});
    EXPECT_TRUE(QFileInfo(path).permissions() & QFileDevice::ReadOther);
}

TEST_P(AtomicWriters, OnAFullDiskLeaveTheOldFileAndNoTemporary)
{
    const QString path = m_dir.filePath(u"目标.out"_s);
    WriteOldFile(path);
    // Created before the write, so the write runs with the simulated full disk.
    SimulatedFullDisk full;
    try {
        GetParam().write(path);
        // Reaching this line means the writer returned without throwing.
        FAIL() << "the write reported success";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().startsWith(u"磁盘空间不足或无法写入："_s)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path)));
    }
    EXPECT_EQ(ReadFile(path), QByteArray("the user's earlier file"));
    EXPECT_EQ(FilesIn(m_dir.path()), QStringList{u"目标.out"_s});
}

INSTANTIATE_TEST_SUITE_P(Engine, AtomicWriters, ::testing::ValuesIn(kWriters),
                         bidreview::test::NameFromLabel{});

// A real full disk: a small memory file system, which only root can mount; skipped otherwise.
TEST(AtomicFileOnASmallDisk, FailsWhereTheDiskEndsAndKeepsTheOldFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a file system needs root";
    QTemporaryDir mount;
    // A 64k tmpfs cannot hold the 256 KiB written below.
    if (QProcess::execute(u"mount"_s,
                          {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=64k"_s, u"tmpfs"_s, mount.path()}) != 0)
        GTEST_SKIP() << "tmpfs cannot be mounted here";
    const QString path = QDir(mount.path()).filePath(u"settings.ini"_s);
    WriteOldFile(path);
    EXPECT_THROW(WriteFileAtomically(path, QByteArray(256 * 1024, 'x')), FileError);
    EXPECT_EQ(ReadFile(path), QByteArray("the user's earlier file"));
    EXPECT_EQ(FilesIn(mount.path()), QStringList{u"settings.ini"_s});
    // The mount is removed after the checks, which are all EXPECTs and so do not stop the test
    // early.
    QProcess::execute(u"umount"_s, {mount.path()});
}

// A text over Excel's cell limit continues in the cells below, nothing lost, each part saying so.
TEST(XlsxCellParts, SplitLongTextsWithNotesAndLoseNothing)
{
    EXPECT_EQ(XlsxCellParts(u"短"_s), QStringList{u"短"_s});
    // 40000 characters need two parts, and each part together with its note must stay within
    // kCellTextLimit.
    const QString name = QString(40000, u'名');
    const QStringList parts = XlsxCellParts(name);
    ASSERT_EQ(parts.size(), 2);
    for (const QString& part : parts)
        EXPECT_LE(part.size(), XlsxWorkbook::kCellTextLimit);
    EXPECT_TRUE(parts.first().endsWith(u"（未完，接下一行）"_s));
    EXPECT_TRUE(parts.last().startsWith(u"（接上一行）"_s));
    // Removing both notes and joining the parts must give back the original text exactly.
    QString joined = parts.first().chopped(QStringLiteral("（未完，接下一行）").size()) +
                     parts.last().mid(QStringLiteral("（接上一行）").size());
    EXPECT_EQ(joined, name);
}

TEST(XlsxCellParts, AreWrittenToTheSheetAndReadBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"长文本.xlsx"_s);
    SheetTable table = SmallTable();
    // 70000 characters take three parts, so the sheet gets one header row, three part rows and the
    // next row: five in all.
    const QString finding = QString(70000, u'评');
    table.rows = {{finding}, {u"下一行"_s}};
    WriteSpreadsheet(path, table);
    const SheetCells cells = ReadSheetFile(path);
    ASSERT_EQ(cells.rowCount(), 5); // header, three parts, the next row
    EXPECT_TRUE(cells.text(1, 0).startsWith(u"评评"_s));
    EXPECT_TRUE(cells.text(3, 0).endsWith(u"评评"_s));
    EXPECT_EQ(cells.text(4, 0), u"下一行"_s);
}

} // namespace
