/*
 * Builds small workbooks in memory, writes them into a temporary folder and reads them back
 * through the core sheet reader. Each test then checks either the cell texts or the refusal
 * message. Workbook assembles the zip parts of a one-sheet xlsx, and InlineCell and SharedCell
 * produce the two kinds of cell markup. The fixture's write turns bytes into a file and Refusal
 * turns a failed read into its message. The parameterised suite runs oversized sheets through one
 * test body, the xls test patches a real fixture file in memory, and the pipe test is built only
 * on Unix, where mkfifo exists.
 */
#include "ParamNames.h"
#include "ZipWriter.h"

#include "core/EngineError.h"
#include "core/SheetReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

using namespace bidreview;

namespace {

// Literals with Chinese text are UTF-8 in the source, so expected messages go through fromUtf8
// before they are compared with QString results.
QString U8(const char* text)
{
    return QString::fromUtf8(text);
}

// A workbook of one sheet holding `rows` (the content of <sheetData>), with these shared strings.
QByteArray Workbook(const QByteArray& rows, const QByteArray& sharedStrings = {})
{
    // The workbook names its sheet only through relationship rId1, which the rels part maps to
    // worksheets/sheet1.xml, so a read finds the cells only by following that mapping.
    QList<QPair<QByteArray, QByteArray>> parts{
        {"xl/workbook.xml", "<workbook xmlns:r=\"r\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/>"
                            "</sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"}};
    // Without strings, the shared-strings part is left out of the archive altogether rather than
    // written empty.
    if (!sharedStrings.isEmpty())
        parts.append({"xl/sharedStrings.xml", "<sst>" + sharedStrings + "</sst>"});
    return test::ZipArchive(parts);
}

QByteArray InlineCell(const QByteArray& reference, const QByteArray& text)
{
    return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// The value is an index into the shared strings, counted from 0 in the order of their si entries.
QByteArray SharedCell(const QByteArray& reference, int index)
{
    return "<c r=\"" + reference + "\" t=\"s\"><v>" + QByteArray::number(index) + "</v></c>";
}

class SheetReaderTest : public ::testing::Test
{
  protected:
    // A failed open is recorded as a test failure, but the path is still returned, so the later
    // read reports its own error as well.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The refusal's message; "" when the file was read.
    static QString Refusal(const QString& path)
    {
        try {
            core::ReadSheetFileHere(path);
        } catch (const core::EngineError& error) {
            return error.message();
        }
        return {};
    }

    // Removed with everything in it when the fixture is destroyed, so each test starts with an
    // empty folder.
    QTemporaryDir m_dir;
};

TEST_F(SheetReaderTest, SharedStringsAreFoundByIndexWhateverTheirMarkup)
{
    // Index 0 is plain and 1 uses a namespace prefix. Index 2 is empty. Index 3 is rich text whose
    // runs join to two&, with the entity decoded and the rPh run left out. Index 4 carries a >
    // inside an attribute value, which must not end the tag.
    const QByteArray strings = "<si><t>zero</t></si><x:si><x:t>一</x:t></x:si><si/>"
                               "<si><r><t>tw</t></r><r><t>o&amp;</t></r><rPh><t>ignored</t></rPh></si>"
                               "<si note=\"a>b\"><t>four</t></si>";
    // A1 asks for index 4, B1 for 1, C1 for 3, D1 for 0 and E1 for the empty entry 2. F1 asks for
    // 99, which no entry has. The expected row shows that an index past the end yields an empty
    // cell, not an error.
    const QByteArray row = "<row r=\"1\">" + SharedCell("A1", 4) + SharedCell("B1", 1) + SharedCell("C1", 3) +
                           SharedCell("D1", 0) + SharedCell("E1", 2) + SharedCell("F1", 99) +
                           InlineCell("G1", "end") + "</row>";
    const core::SheetCells sheet =
        core::ReadSheetFileHere(write(QStringLiteral("s.xlsx"), Workbook(row, strings)));
    ASSERT_EQ(sheet.rowCount(), 1);
    EXPECT_EQ(sheet.rows[0],
              QStringList({U8("four"), U8("一"), U8("two&"), U8("zero"), QString(), QString(), U8("end")}));
    // G is the seventh column, so the inline cell after the shared ones sets the width to 7.
    EXPECT_EQ(sheet.columnCount, 7);
}

// label names the generated test through NameFromLabel; refusal need only appear somewhere in the
// message.
struct OversizedSheet
{
    const char* label;
    QByteArray rows;
    const char* refusal; // a part of the message
};
BIDREVIEW_PRINT_CASE_LABEL(OversizedSheet);

// Every row has one value in column XFD, the last column. So 300 rows span 300 × 16384 = 4,915,200
// cells while holding only 300 values, and the third case expects that span to exceed the cell
// budget.
QByteArray ValuesInTheLastColumn(int rows)
{
    QByteArray xml;
    for (int row = 1; row <= rows; ++row)
        xml += "<row r=\"" + QByteArray::number(row) + "\">" +
               InlineCell("XFD" + QByteArray::number(row), "x") + "</row>";
    return xml;
}

class OversizedSheets : public SheetReaderTest, public ::testing::WithParamInterface<OversizedSheet>
{
};

// Both checks print the whole message on failure, which shows whether the file name or the reason
// is missing.
TEST_P(OversizedSheets, AreRefusedNamingTheFileNeverCutShort)
{
    const QString path = write(QStringLiteral("big.xlsx"), Workbook(GetParam().rows));
    const QString message = Refusal(path);
    EXPECT_TRUE(message.contains(QStringLiteral("big.xlsx"))) << message.toStdString();
    EXPECT_TRUE(message.contains(U8(GetParam().refusal))) << message.toStdString();
}

// Row 1048577 is one past the last row an xlsx sheet can have, and column XFE is the 16385th. Each
// message is expected to quote the offending number.
INSTANTIATE_TEST_SUITE_P(
    Sheets, OversizedSheets,
    ::testing::Values(OversizedSheet{"row past Excel's last",
                                     "<row r=\"1048577\">" + InlineCell("A1048577", "x") + "</row>",
                                     "1048577 行"},
                      OversizedSheet{"column past Excel's last",
                                     "<row r=\"1\">" + InlineCell("XFE1", "x") + "</row>", "16385 列"},
                      OversizedSheet{"more cells than the budget", ValuesInTheLastColumn(300), "单元格超过"}),
    bidreview::test::NameFromLabel());

TEST_F(SheetReaderTest, AnXlsDeclaringAFarLargerRangeThanItsBytesIsRefusedBeforeReading)
{
    QFile fixture(QStringLiteral(BIDREVIEW_TEST_DATA "/registration/bidder_list.xls"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray bytes = fixture.readAll();
    // The sheet's DIMENSIONS record (BIFF8): rows 0..65536, columns 0..256, in 5.5 KB.
    const qsizetype record = bytes.indexOf(QByteArray("\x00\x02\x0E\x00", 4));
    ASSERT_GT(record, 0);
    // Writing the limits in place keeps the file at the fixture's size. Only the declared range
    // grows, so the reader has to refuse on what that record declares.
    qToLittleEndian<quint32>(65536, bytes.data() + record + 8);
    qToLittleEndian<quint16>(256, bytes.data() + record + 14);
    const QString path = write(QStringLiteral("declared.xls"), bytes);
    const QString message = Refusal(path);
    EXPECT_TRUE(message.contains(QStringLiteral("declared.xls"))) << message.toStdString();
    // The expected text quotes the declared rows and columns exactly as patched above.
    EXPECT_TRUE(message.contains(U8("65536 行 × 256 列"))) << message.toStdString();
}

TEST_F(SheetReaderTest, UnusedSharedStringsCostTheReadingProcessNoMemory)
{
    // 60 MB of empty strings no cell uses, behind one that is used: within 512 MB only when the
    // unused ones are passed over.
    const QByteArray strings = "<si><t>used</t></si>" + QByteArray("<si/>").repeated(12'000'000);
    const QString path = write(QStringLiteral("strings.xlsx"),
                               Workbook("<row r=\"1\">" + SharedCell("A1", 0) + "</row>", strings));
    const core::SheetCells sheet = core::ReadSheetFile(path);
    ASSERT_EQ(sheet.rowCount(), 1);
    EXPECT_EQ(sheet.rows[0], QStringList({U8("used")}));
}

#if defined(Q_OS_UNIX)
TEST_F(SheetReaderTest, APipeIsRefusedWithoutWaitingForAWriter)
{
    const QString path = m_dir.filePath(QStringLiteral("list.xls"));
    // mkfifo creates a named pipe. Opening one for reading blocks until a writer appears, so a
    // reader that opened it before checking the file type would hang this test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    try {
        core::ReadSheetFile(path);
        ADD_FAILURE() << "read a pipe";
    } catch (const core::EngineError& error) {
        // The refusal must say the path is not a regular file and must name the file.
        EXPECT_TRUE(error.message().contains(U8("不是普通文件"))) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("list.xls"))) << error.message().toStdString();
    }
}
#endif

} // namespace
