/*
 * Tests SheetReadProcess, which reads a spreadsheet in a separate reading process. Its result must
 * equal the in-process ReadSheetFileHere, and a reader's own refusal message must come through
 * unchanged. A reader that crashes, never ends or uses too much memory must end in an EngineError
 * that names the file, while the test itself keeps running.
 */
#include "ParamNames.h"
#include "SheetReadTestCommands.h"

#include "core/EngineError.h"
#include "core/SheetReadProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bidreview;

namespace {

QString U8(const char* text)
{
    return QString::fromUtf8(text);
}

QString XlsFixture()
{
    return QStringLiteral(BIDREVIEW_TEST_DATA "/registration/bidder_list.xls");
}

// Returns the EngineError message, or an empty text if the read succeeds. Any other exception type
// escapes and fails the test.
QString Refusal(const core::SheetReadProcess& process, const QString& path)
{
    try {
        process.read(path);
    } catch (const core::EngineError& error) {
        return error.message();
    }
    return {};
}

TEST(SheetReadProcess, GivesTheSheetTheReaderGivesInTheProgramItself)
{
    const core::SheetCells here = core::ReadSheetFileHere(XlsFixture());
    const core::SheetCells there = core::ReadSheetFile(XlsFixture());
    EXPECT_EQ(there.rows, here.rows);
    EXPECT_EQ(there.columnCount, here.columnCount);
    EXPECT_EQ(there.path, XlsFixture());
}

TEST(SheetReadProcess, PassesTheReadersOwnRefusalOn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.xls"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("just text");
    file.close();
    // The expected message shows the path with native separators.
    const QString expected = U8("文件“%1”不是Excel文件(.xls或.xlsx)").arg(QDir::toNativeSeparators(path));
    EXPECT_EQ(Refusal(core::SheetReadProcess(), path), expected);
}

// label names each generated test through NameFromLabel, command is the reader run in place of the
// normal one, and details must occur somewhere in the message.
struct Misbehaving
{
    const char* label;
    const char* command;
    core::SheetReadLimits limits;
    const char* details; // a part of the message's details
};
BIDREVIEW_PRINT_CASE_LABEL(Misbehaving);

class MisbehavingReaders : public ::testing::TestWithParam<Misbehaving>
{
};

TEST_P(MisbehavingReaders, EndOnlyTheReadingProcessAndRefuseTheFile)
{
    const core::SheetReadProcess process(QString::fromLatin1(GetParam().command), GetParam().limits);
    const QString message = Refusal(process, XlsFixture());
    EXPECT_TRUE(message.startsWith(U8("文件无法读取：") + QDir::toNativeSeparators(XlsFixture())))
        << message.toStdString();
    EXPECT_TRUE(message.contains(U8(GetParam().details))) << message.toStdString();
}

// qint64(256) << 20 is 268,435,456 bytes, which the expected detail names as 256 MB. The crashing
// reader keeps the default limits.
INSTANTIATE_TEST_SUITE_P(
    Readers, MisbehavingReaders,
    ::testing::Values(Misbehaving{"reader that crashes", test::kAbortingSheetReader, {}, "意外终止"},
                      Misbehaving{"reader that never ends",
                                  test::kHangingSheetReader,
                                  {qint64(512) << 20, 300},
                                  "仍未完成"},
                      Misbehaving{"reader that takes all memory",
                                  test::kGreedySheetReader,
                                  {qint64(256) << 20, 20000},
                                  "内存超过 256 MB"}),
    bidreview::test::NameFromLabel());

} // namespace
