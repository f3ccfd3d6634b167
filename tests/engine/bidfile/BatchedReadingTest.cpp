// A large bid file is read a batch of elements at a time. Batches of a single byte make every level that
// may be batched large, so these tests compare that reading with reading the whole text at once.
#include "ParamNames.h"
#include "bidfile/BidDocument.h"
#include "bidfile/BidFileError.h"
#include "bidfile/BidFileImport.h"
#include "bidfile/ImportFixture.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <string_view>

using namespace bidreview;
using namespace bidreview::bidfile;
using namespace bidreview::importtest;
using namespace std::string_view_literals;

namespace {

constexpr qsizetype kWhole = qsizetype(1) << 40;

// Every element reached through XmlElement, with its attributes, one per line and indented by depth.
void Walk(const XmlElement& element, int depth, QString& out)
{
    out += QString(depth * 2, u' ') + QString::fromUtf8(element.name());
    for (const pugi::xml_attribute& attribute : element.node().attributes())
        out += u' ' + QString::fromUtf8(attribute.name()) + u'=' + QString::fromUtf8(attribute.value());
    out += QStringLiteral(" (%1)\n").arg(element.elementCount());
    for (const XmlElement& child : element.children())
        Walk(child, depth + 1, out);
}

// The walk of the text read with that batch size, or the error it gives.
QString Read(const QByteArray& text, qsizetype batchBytes, bool* inParts = nullptr)
{
    BidDocument document(batchBytes);
    try {
        document.loadBytes(text);
    } catch (const BidFileError& e) {
        return QStringLiteral("error: ") + e.message();
    }
    if (inParts)
        *inParts = document.heldInParts();
    QString out;
    Walk(document.root(), 0, out);
    return out;
}

struct TextCase
{
    const char* label;
    std::string_view text;
    bool inParts; // whether the scan follows the text, so that it is read in parts
};
BIDREVIEW_PRINT_CASE_LABEL(TextCase);

class BatchedReadingTest : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(BatchedReadingTest, ReadsWhatTheWholeTextHolds)
{
    const QByteArray text(GetParam().text.data(), qsizetype(GetParam().text.size()));
    bool inParts = false;
    const QString batched = Read(text, 1, &inParts);
    EXPECT_EQ(batched, Read(text, kWhole));
    if (!batched.startsWith(QStringLiteral("error"))) {
        EXPECT_EQ(inParts, GetParam().inParts);
    }
}

constexpr const char* kProject =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- exported -->\n<root>\n <GCMS gcmc=\"a&amp;b\"/>\n"
    " <DXGC xh=\"1\"><dxgcf><fy xh=\"1\"/></dxgcf>\n"
    "  <dwgc xh=\"1\" dwgcmc=\"u>1\"><dwgcf><fy xmmc='税金' je=\"1\"/></dwgcf>\n"
    "   <fbfx><fb fxgcmc=\"土方\"> text <qdxm xmbm=\"01\" xmtz=\"a/>b\"><DE debh=\"x\"/></qdxm>\n"
    "    <!-- <qdxm xmbm=\"99\"> --><![CDATA[ <not/> ]]><?pi x?><qdxm xmbm=\"02\"/></fb>\n"
    "    <fb fxgcmc=\"空\"/><fb fxgcmc=\"砌筑\"><qdxm xmbm=\"03\"></qdxm></fb></fbfx>\n"
    "   <csxm><cs fxgcmc=\"土方\"><flcs><fy xmmc=\"安全\"/></flcs><decs><qdxm "
    "xmbm=\"04\"/></decs></cs></csxm>\n"
    "   <ysjg><rg><rcj bh=\"1\"/></rg><cl/></ysjg></dwgc>\n"
    "  <DWGC xh=\"2\"/></DXGC>\n</root>\n<!-- end -->\n";

INSTANTIATE_TEST_SUITE_P(
    Texts, BatchedReadingTest,
    ::testing::Values(
        TextCase{"a project with comments, character data, instructions and awkward values", kProject, true},
        TextCase{"a document type without internal subset",
                 "<!DOCTYPE root><root><dxgc><dwgc/></dxgc></root>", true},
        TextCase{"a document type with an internal subset",
                 "<!DOCTYPE root [<!ENTITY e \"x\">]><root><dxgc><dwgc/></dxgc></root>", false},
        TextCase{"an end tag that does not match inside a division",
                 "<root><dxgc><dwgc><fbfx><fb><qdxm></DE></fb></fbfx></dwgc></dxgc></root>", false},
        TextCase{"an element left open", "<root><dxgc><dwgc><fbfx><fb><qdxm>", false},
        TextCase{"a stray less-than sign in a batch", "<root><dxgc><dwgc>a < b</dwgc></dxgc></root>", false},
        TextCase{"an unterminated attribute value", "<root><dxgc a=\"1></dxgc></root>", false},
        TextCase{"a reference that is kept as written", "<root><dxgc><dwgc xh=\"&#xZZ;\"/></dxgc></root>",
                 true},
        TextCase{"a malformed attribute in a batch", "<root><dxgc><dwgc><a =\"1\"/></dwgc></dxgc></root>",
                 false},
        TextCase{"a NUL byte in a batch",
                 "<root><dxgc><dwgc><fbfx><fb>\n\0<qdxm xmbm=\"01\"/></fb></fbfx></dwgc></dxgc></root>"sv,
                 false},
        TextCase{"two root elements", "<root><dxgc/></root><root/>", false},
        TextCase{"text after the root", "<root><dxgc><dwgc/></dxgc></root>tail", true},
        TextCase{"no element at all", "<!-- nothing -->", false}),
    bidreview::test::NameFromLabel());

// Reading a fixture file in batches imports exactly what reading it whole imports.
class BatchedImportTest : public ::testing::TestWithParam<const char*>
{
};

QString ImportedDump(const QString& path, qsizetype batchBytes)
{
    ImportFixture fixture;
    BidDocument document(batchBytes);
    document.load(path);
    EXPECT_EQ(document.heldInParts(), batchBytes == 1);
    const qint64 project = ImportBidDocument(fixture.db(), document, fixture.owner(), fixture.project(),
                                             ImportOptions{}, fixture.prompter());
    EXPECT_GT(project, 0) << path.toStdString();
    // The project row takes the time of the import, which may differ by a second between the two.
    static const QRegularExpression time(QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d"));
    return fixture.dump().replace(time, QStringLiteral("<time>"));
}

TEST_P(BatchedImportTest, ImportsWhatTheWholeFileHolds)
{
    const QString path = FixturePath(QString::fromLatin1(GetParam()));
    EXPECT_EQ(ImportedDump(path, 1), ImportedDump(path, kWhole));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BatchedImportTest,
                         ::testing::Values("full.xml", "full_upper.xml", "consumption.xml", "duplicates.xml",
                                           "fee_names.xml", "skips.xml", "tax_rate.xml", "gb2312_gbk.xml"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             QString name = QString::fromLatin1(info.param);
                             name.chop(4);
                             return name.replace(u'_', QString()).toStdString();
                         });

} // namespace
