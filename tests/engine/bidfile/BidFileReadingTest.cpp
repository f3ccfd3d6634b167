/*
 * Tests how BidDocument turns bytes into text. It finds the encoding declaration, decodes the GB
 * family and any encoding the platform codecs know, and recognises byte-order marks and unmarked
 * UTF-16. Undecodable bytes, malformed XML, a missing file and character references to U+0000 or
 * no character raise BidFileError. Other tests check that references are resolved only inside
 * values, that names compare without case, and that a file may lack a header. HeaderName reads the
 * header's gcmc attribute, which most tests use to check the decoded text.
 */
#include "ImportFixture.h"
#include "ParamNames.h"

#include "bidfile/BidDocument.h"
#include "bidfile/BidFileError.h"
#include "bidfile/BidFileText.h"
#include "bidfile/XmlNames.h"

#include <QFile>
#include <QStringEncoder>
#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::bidfile;
using namespace bidreview::core;
using bidreview::importtest::FixturePath;

namespace {

QString U8(const char* text)
{
    return QString::fromUtf8(text);
}

// A failed open is recorded as a test failure naming the path, and the file's bytes are returned
// whole.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// GB18030 keeps GBK's two-byte codes, so this yields the bytes a GBK writer produces, including
// characters outside GB2312.
QByteArray Gb18030(const QString& text)
{
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

QString HeaderName(BidDocument& document)
{
    return AttributeText(document.header().node(), "gcmc");
}

// encoding is the declared name upper-cased, so gb2312 gives GB2312, or empty when no declaration
// names one.
struct DeclarationCase
{
    const char* label;
    const char* bytes;
    const char* encoding;
};
BIDREVIEW_PRINT_CASE_LABEL(DeclarationCase);

} // namespace

class BidFileDeclarationTest : public ::testing::TestWithParam<DeclarationCase>
{
};

TEST_P(BidFileDeclarationTest, ReadsTheDeclaredEncoding)
{
    EXPECT_EQ(DeclaredEncoding(QByteArray(GetParam().bytes)), QByteArray(GetParam().encoding));
}

// Only the XML declaration counts: an element's encoding attribute is ignored, and a UTF-8
// byte-order mark before the declaration is skipped.
INSTANTIATE_TEST_SUITE_P(
    BidFileDeclarations, BidFileDeclarationTest,
    ::testing::Values(DeclarationCase{"LowerCaseNameInDoubleQuotes",
                                      "<?xml version=\"1.0\" encoding=\"gb2312\"?><r/>", "GB2312"},
                      DeclarationCase{"SingleQuotesAndSpacesAroundTheEqualsSign",
                                      "<?xml version='1.0' encoding = 'UTF-8' ?><r/>", "UTF-8"},
                      DeclarationCase{"AfterAByteOrderMark",
                                      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"GBK\"?><r/>", "GBK"},
                      DeclarationCase{"EncodingOfAnElementIsNoDeclaration",
                                      "<?xml version=\"1.0\"?><r encoding=\"GBK\"/>", ""},
                      DeclarationCase{"NoDeclaration", "<r/>", ""}),
    bidreview::test::NameFromLabel());

// Tools declare GB2312 and write GBK: every name of the GB family must give back the same characters.
class BidFileGbFamilyTest : public ::testing::TestWithParam<std::string>
{
};

TEST_P(BidFileGbFamilyTest, DecodesGbkOnlyCharactersWithoutLoss)
{
    // These characters lie outside GB2312, so they survive only if every declared GB name is
    // decoded with a GBK-wide decoder.
    const QString text = U8("镕钢厂珺园堃苑（赟喆）");
    const QByteArray bytes = QByteArray("<?xml version=\"1.0\" encoding=\"") + GetParam().c_str() +
                             QByteArray("\"?><root><GCMS gcmc=\"") + Gb18030(text) +
                             QByteArray("\"/></root>");
    BidDocument document;
    document.loadBytes(bytes);
    EXPECT_EQ(HeaderName(document), text);
}

// The names differ in case and alias; each must decode the GBK bytes to the same text.
INSTANTIATE_TEST_SUITE_P(BidFileEncodings, BidFileGbFamilyTest,
                         ::testing::Values("GB2312", "gb2312", "GBK", "CP936", "GB18030"),
                         bidreview::test::NameFromLabel());

TEST(BidFileReadingTest, Gb2312FixtureKeepsEveryCharacter)
{
    BidDocument document;
    document.load(FixturePath(QStringLiteral("gb2312_gbk.xml")));
    EXPECT_EQ(HeaderName(document), U8("镕钢厂珺园堃苑工程"));
    EXPECT_EQ(AttributeText(document.header().node(), "bzdw"), U8("赟喆咨询"));
    // Takes the first child of each name from root through dxgc, dwgc, fbfx and fb to reach the
    // first qdxm, the first bill item.
    const pugi::xml_node item = FirstChild(
        FirstChild(FirstChild(FirstChild(FirstChild(document.root().node(), "dxgc"), "dwgc"), "fbfx"), "fb"),
        "qdxm");
    EXPECT_EQ(AttributeText(item, "xmmc"), U8("镕炼钢构件（喆）"));
    EXPECT_EQ(AttributeText(item, "xmtz"), U8("1.材质：Q355B//2.品牌：堃"));
}

namespace {

// bytes is the whole input handed to loadBytes; label names the case.
struct BrokenCase
{
    const char* label;
    QByteArray bytes;
};
BIDREVIEW_PRINT_CASE_LABEL(BrokenCase);

} // namespace

class BidFileUndecodableTest : public ::testing::TestWithParam<BrokenCase>
{
};

// A byte that does not belong to the encoding is an error, never a silently replaced character.
TEST_P(BidFileUndecodableTest, IsAnError)
{
    BidDocument document;
    EXPECT_THROW(document.loadBytes(GetParam().bytes), BidFileError);
}

// With no declaration the bytes are read as UTF-8, so GB bytes fail. The UTF-8 cases are an
// overlong form, a cut-off sequence, a surrogate, a code point past U+10FFFF and a lone
// continuation byte. A GB character cut off at the end, and an encoding name no codec knows, fail
// too.
INSTANTIATE_TEST_SUITE_P(
    BidFileBytes, BidFileUndecodableTest,
    ::testing::Values(
        BrokenCase{"GbFile", ReadFile(FixturePath(QStringLiteral("bad_gb_bytes.xml")))},
        BrokenCase{"GbkBytesDeclaredUtf8", ReadFile(FixturePath(QStringLiteral("bad_utf8.xml")))},
        BrokenCase{"GbkBytesUndeclared",
                   QByteArray("<root><GCMS gcmc=\"") + Gb18030(U8("工程")) + "\"/></root>"},
        BrokenCase{"CutOffGbCharacter", QByteArray("<?xml version=\"1.0\" encoding=\"GB2312\"?><root/>\xB9")},
        BrokenCase{"OverlongUtf8", QByteArray("<root><GCMS gcmc=\"\xC0\xAF\"/></root>")},
        BrokenCase{"CutOffUtf8", QByteArray("<root/>\xE5\xB7")},
        BrokenCase{"Utf8Surrogate", QByteArray("<root><GCMS gcmc=\"\xED\xA0\x80\"/></root>")},
        BrokenCase{"Utf8BeyondUnicode", QByteArray("<root><GCMS gcmc=\"\xF4\x90\x80\x80\"/></root>")},
        BrokenCase{"Utf8StrayContinuation", QByteArray("<root><GCMS gcmc=\"\x80\"/></root>")},
        BrokenCase{"UnknownEncoding", QByteArray("<?xml version=\"1.0\" encoding=\"X-NONE\"?><root/>")}),
    bidreview::test::NameFromLabel());

TEST(BidFileReadingTest, ReadsEveryUtf8Length)
{
    // Covers one-, two-, three- and four-byte UTF-8 sequences: a, é, 工 and a supplementary
    // character. Forty ASCII bytes follow them, then another three-byte character.
    const QString text = U8("a\u00E9\u5DE5\U0002A6A5 ") + QString(40, u'x') + U8("\u5DE5");
    BidDocument document;
    document.loadBytes(QByteArray("<root><GCMS gcmc=\"") + text.toUtf8() + QByteArray("\"/></root>"));
    EXPECT_EQ(HeaderName(document), text);
}

TEST(BidFileReadingTest, HonoursByteOrderMarks)
{
    const QString text = U8("<root><GCMS gcmc=\"堃苑\"/></root>");
    BidDocument utf8;
    utf8.loadBytes(QByteArray("\xEF\xBB\xBF") + text.toUtf8());
    EXPECT_EQ(HeaderName(utf8), U8("堃苑"));

    // WriteBom puts the mark first, so the UTF-16LE bytes are identified by it even though the
    // text has no declaration.
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    BidDocument utf16;
    utf16.loadBytes(encoder.encode(text));
    EXPECT_EQ(HeaderName(utf16), U8("堃苑"));
}

namespace {

// encoding names both the codec that writes the bytes and the declaration; byteOrderMark asks the
// codec to write a mark first.
struct DeclaredCase
{
    const char* label;
    const char* encoding;
    bool byteOrderMark;
    const char* text;
};
BIDREVIEW_PRINT_CASE_LABEL(DeclaredCase);

class BidFileDeclaredEncodingTest : public ::testing::TestWithParam<DeclaredCase>
{
};

} // namespace

// Any encoding the platform's codecs know is read as declared; the Unicode forms are known by their
// byte-order mark or by the "<" every XML file opens with, since their declaration is not ASCII.
TEST_P(BidFileDeclaredEncodingTest, DecodesTheText)
{
    const DeclaredCase c = GetParam();
    // The declaration itself is encoded with the rest, so an unmarked UTF-16 or UTF-32 file has no
    // ASCII declaration to read.
    const QString xml = U8("<?xml version=\"1.0\" encoding=\"%1\"?>\r\n<root><GCMS gcmc=\"%2\"/></root>")
                            .arg(QString::fromLatin1(c.encoding), U8(c.text));
    QStringEncoder encoder(c.encoding, c.byteOrderMark ? QStringConverter::Flag::WriteBom
                                                       : QStringConverter::Flag::Default);
    // These asserts stop the test when the platform's codecs lack the encoding or cannot encode
    // the sample, so that shows here rather than as a BidDocument failure.
    ASSERT_TRUE(encoder.isValid());
    const QByteArray bytes = encoder.encode(xml);
    ASSERT_FALSE(encoder.hasError());
    BidDocument document;
    document.loadBytes(bytes);
    EXPECT_EQ(HeaderName(document), U8(c.text));
}

// Only the UTF-16 cases are run without a mark; UTF-32 is tested only with one.
INSTANTIATE_TEST_SUITE_P(
    BidFileEncodings, BidFileDeclaredEncodingTest,
    ::testing::Values(DeclaredCase{"ISO-8859-1", "ISO-8859-1", false, "Façade à l'été"},
                      DeclaredCase{"windows-1252", "windows-1252", false, "€ “Zitat”"},
                      DeclaredCase{"Big5", "Big5", false, "工程造價"},
                      DeclaredCase{"UTF-16 big-endian with BOM", "UTF-16BE", true, "堃苑 \U0002A6A5"},
                      DeclaredCase{"UTF-32 big-endian with BOM", "UTF-32BE", true, "堃苑 \U0002A6A5"},
                      DeclaredCase{"UTF-32 little-endian with BOM", "UTF-32LE", true, "堃苑 \U0002A6A5"},
                      DeclaredCase{"UTF-16 little-endian without BOM", "UTF-16LE", false, "堃苑 \U0002A6A5"},
                      DeclaredCase{"UTF-16 big-endian without BOM", "UTF-16BE", false, "堃苑 \U0002A6A5"}),
    bidreview::test::NameFromLabel());

TEST(BidFileReadingTest, MalformedXmlIsAnError)
{
    BidDocument document;
    // One document is loaded twice, and both a malformed file and a missing one throw
    // BidFileError.
    EXPECT_THROW(document.load(FixturePath(QStringLiteral("malformed.xml"))), BidFileError);
    EXPECT_THROW(document.load(FixturePath(QStringLiteral("does_not_exist.xml"))), BidFileError);
}

TEST(BidFileReadingTest, ValuesAreReadAsWritten)
{
    BidDocument document;
    // &amp; gives &, &#10; a line break and &#x5de5; 工. The literal tab and newline stay as
    // written rather than becoming spaces.
    document.loadBytes(QByteArray("<root><GCMS gcmc=\"A&amp;B&#10;&#x5de5;\tC\nD\"/></root>"));
    // References resolved; tabs and line breaks inside values kept.
    EXPECT_EQ(HeaderName(document), U8("A&B\n工\tC\nD"));
}

namespace {

// position is the line wording the error message must contain, as 第 N 行.
struct ReferenceCase
{
    const char* label;
    QByteArray bytes;
    const char* position;
};
BIDREVIEW_PRINT_CASE_LABEL(ReferenceCase);

class BidFileBadReferenceTest : public ::testing::TestWithParam<ReferenceCase>
{
};

} // namespace

// pugixml ends a value at its first NUL, so a reference to U+0000 would silently cut the value short;
// a reference to no character at all would be stored as a replacement character. Both are refused,
// naming where they stand.
TEST_P(BidFileBadReferenceTest, IsAnErrorNamingItsLine)
{
    BidDocument document;
    try {
        // Reaching the next line means loading succeeded; the failure shows the value that was
        // read.
        document.loadBytes(GetParam().bytes);
        ADD_FAILURE() << "read as \"" << HeaderName(document).toStdString() << "\"";
    } catch (const BidFileError& e) {
        EXPECT_TRUE(e.message().contains(U8(GetParam().position))) << e.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    BidFileReferences, BidFileBadReferenceTest,
    ::testing::Values(
        ReferenceCase{"decimal zero in a value", "<root>\n<GCMS gcmc=\"a&#0;b\"/></root>", "第 2 行"},
        ReferenceCase{"hexadecimal zero in a value", "<root>\n<GCMS gcmc=\"a&#x0;b\"/></root>", "第 2 行"},
        ReferenceCase{"zero with leading zeros", "<root>\r\n\r\n<GCMS gcmc=\"a&#x0000;b\"/></root>",
                      "第 3 行"},
        ReferenceCase{"zero in element text", "<root>\n<GCMS gcmc=\"ab\">\nx&#00;y</GCMS></root>", "第 3 行"},
        ReferenceCase{"zero after Chinese text",
                      QByteArray("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n") +
                          Gb18030(U8("<root><GCMS gcmc=\"工程&#0;\"/></root>")),
                      "第 2 行"},
        ReferenceCase{"number that wraps round to zero", "<root><GCMS gcmc=\"a&#x100000000;b\"/></root>",
                      "第 1 行"},
        ReferenceCase{"beyond Unicode", "<root><GCMS gcmc=\"a&#x110000;b\"/></root>", "第 1 行"},
        ReferenceCase{"surrogate", "<root><GCMS gcmc=\"a&#55296;b\"/></root>", "第 1 行"}),
    bidreview::test::NameFromLabel());

TEST(BidFileReadingTest, ReferencesOutsideValuesAreNotResolved)
{
    BidDocument document;
    // &#0; inside a comment, a processing instruction and a CDATA section is left alone; only the
    // attribute's &#65; becomes A.
    document.loadBytes(
        "<root><!-- &#0; --><?note &#0;?><GCMS gcmc=\"a&#65;\"><![CDATA[&#0;]]></GCMS></root>");
    EXPECT_EQ(HeaderName(document), U8("aA"));
}

TEST(BidFileNamesTest, NamesCompareWithoutCase)
{
    BidDocument document;
    // dxgc and DXGC both match the lower-case name, and the second has xh and Xh, which differ
    // only in case.
    document.loadBytes(
        QByteArray("<Root><dxgc XH=\"1\"/><DXGC xh=\"2\" Xh=\"3\"/><GcMs gcmc=\"x\"/></Root>"));
    const pugi::xml_node root = document.root().node();
    EXPECT_TRUE(SameName("DxGc", "dxgc"));
    EXPECT_FALSE(SameName("dxgcf", "dxgc"));
    EXPECT_FALSE(SameName("dxg", "dxgc"));
    EXPECT_EQ(AttributeText(FirstChild(root, "dxgc"), "xh"), U8("1"));
    EXPECT_TRUE(document.header());
    // The first attribute of a name wins; an absent attribute is the empty text.
    const pugi::xml_node second = FirstChild(root, "dxgc").next_sibling();
    EXPECT_EQ(AttributeText(second, "xh"), U8("2"));
    EXPECT_TRUE(AttributeText(second, "je").isEmpty());
    EXPECT_FALSE(HasAttribute(second, "je"));
    // AttributeRow reads the named attributes of one element by index: je is absent, and xh gives
    // the first-written value, 2.
    const AttributeRow<2> row(second, {"je", "xh"});
    EXPECT_FALSE(row.has(0));
    EXPECT_EQ(std::string(row[1]), "2");
}

TEST(BidFileNamesTest, FileWithoutHeaderHasNoHeader)
{
    BidDocument document;
    // The file has a root element but no header element, so header() tests false while root()
    // tests true.
    document.load(FixturePath(QStringLiteral("no_header.xml")));
    EXPECT_TRUE(document.root());
    EXPECT_FALSE(document.header());
}
