/*
 * Tests the generation of sample bid files and checks that they import correctly. BidFileBuilder
 * produces a control price of a given shape, or a bidder copy with scripted deviations from it.
 * BidFileWriter saves either one, and ImportFixture imports the file so that row counts and totals
 * can be checked. The writer variants (GB2312 encoding, upper-case names, fees under the summary)
 * must import to the same rows as a plain file.
 */
#include "ParamNames.h"
#include "bidfile/ImportFixture.h"

#include "samples/BidFileBuilder.h"
#include "samples/BidFileWriter.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::bidfile;
using namespace bidreview::core;
using namespace bidreview::samples;
using namespace bidreview::importtest;

namespace {

// The shape is 2 single projects × 2 unit projects = 4 units, × 3 divisions = 12 divisions, × 6
// items = 72 bill items. It has 15 resources per unit, 60 in all.
ControlPriceShape SmallShape()
{
    ControlPriceShape shape;
    shape.singleProjects = 2;
    shape.unitProjectsPerSingle = 2;
    shape.divisionsPerUnit = 3;
    shape.itemsPerDivision = 6;
    shape.resourcesPerUnit = 15;
    return shape;
}

class BidFileBuilderTest : public ::testing::Test, public ImportFixture
{
  protected:
    // Each call writes a new file (built1.xml, built2.xml, …) into the fixture folder and imports
    // it into the fixture's owner and project. The result equals project() when the import
    // succeeds.
    qint64 importDescription(const BidDescription& bid, const WriteOptions& options = {})
    {
        const QString path = QDir(folder()).filePath(QStringLiteral("built%1.xml").arg(++m_files));
        BidFileWriter::save(bid, path, options);
        return import(path, owner(), project());
    }
    // Reads a single numeric value through the fixture's scalar query.
    double total(const char* sql) { return scalar(QString::fromUtf8(sql)).toDouble(); }

  private:
    int m_files = 0;
};

} // namespace

TEST_F(BidFileBuilderTest, ControlPriceImportsWithItsStatedTotals)
{
    const BidDescription control = BidFileBuilder::controlPrice(SmallShape());
    // On failure, the import's last failure text is printed.
    ASSERT_EQ(importDescription(control), project()) << lastFailure().toStdString();
    EXPECT_EQ(count(QStringLiteral("GCXM")), 2);
    EXPECT_EQ(count(QStringLiteral("DWGC")), 4);
    EXPECT_EQ(count(QStringLiteral("FB")), 12);
    EXPECT_EQ(count(QStringLiteral("FBFX")), control.billItemCount());
    // Of the 8 DECS rows across the 4 units, 4 have FBID=0, which the count below checks. Every
    // FLCS row has FBID=0.
    EXPECT_EQ(count(QStringLiteral("DECS")), 8);
    EXPECT_EQ(count(QStringLiteral("FLCS")), 12);
    EXPECT_EQ(count(QStringLiteral("FLCS"), QStringLiteral("FBID=0")), 12)
        << "the general measures have no division";
    EXPECT_EQ(count(QStringLiteral("DECS"), QStringLiteral("FBID=0")), 4);
    // 60 is 15 resources per unit × 4 units.
    EXPECT_EQ(count(QStringLiteral("YSJG")), 60);
    EXPECT_EQ(count(QStringLiteral("GF")), 12);
    EXPECT_EQ(count(QStringLiteral("QTXM")), 16);
    // The stated total must reach both GCMS and TBR. The sums of item and division amounts, and of
    // unit totals, only need to agree within half a cent.
    EXPECT_DOUBLE_EQ(total("SELECT GCZJ FROM GCMS"), control.total());
    EXPECT_DOUBLE_EQ(total("SELECT GCZJ FROM TBR"), control.total());
    EXPECT_NEAR(total("SELECT sum(HJ) FROM FBFX"), total("SELECT sum(FBFXZJ) FROM FB"), 0.005);
    EXPECT_NEAR(total("SELECT sum(GCZJ) FROM DWGC"), control.total(), 0.005);
    // Every generated division has its own codes: nothing to number.
    EXPECT_EQ(count(QStringLiteral("FBFX"), QStringLiteral("XMBM<>XMBM1")), 0);
}

TEST_F(BidFileBuilderTest, BidderCopyCarriesItsDeviations)
{
    const BidDescription control = BidFileBuilder::controlPrice(SmallShape());
    BidderDeviation deviation;
    deviation.bidderName = QStringLiteral("乙建设集团");
    // Every third item is dropped, which is 2 of 6 per division. One item is added per division,
    // leaving 5 per division, or 12 × 5 = 60 items.
    deviation.droppedItemEvery = 3;
    deviation.addedItemsPerDivision = 1;
    deviation.negativePriceEvery = 5;
    deviation.changedQuantityEvery = 4;
    const BidDescription bid = BidFileBuilder::bidderCopy(control, deviation);
    // Six items per division: two dropped, one added.
    EXPECT_EQ(bid.billItemCount(), control.billItemCount() / 6 * 5);
    ASSERT_EQ(importDescription(bid), project());
    EXPECT_EQ(count(QStringLiteral("FBFX")), bid.billItemCount());
    // Every fifth of the 60 items is priced negative, giving 12. Each of the 12 added items has a
    // code starting with 补, one per division.
    EXPECT_EQ(count(QStringLiteral("FBFX"), QStringLiteral("ZHDJ<0")), 12);
    EXPECT_EQ(count(QStringLiteral("FBFX"), QStringLiteral("XMBM LIKE '补%'")), 12);
    // The bidder name lands in GCMS.BZDW.
    EXPECT_EQ(column(QStringLiteral("GCMS"), QStringLiteral("BZDW")), Texts({QStringLiteral("乙建设集团")}));
    EXPECT_DOUBLE_EQ(total("SELECT GCZJ FROM GCMS"), bid.total());
    EXPECT_LT(bid.total(), control.total());
    // The same seeds give the same bid.
    EXPECT_EQ(BidFileWriter::toBytes(BidFileBuilder::bidderCopy(control, deviation)),
              BidFileWriter::toBytes(bid));
}

namespace {

struct WriteCase
{
    const char* label;
    WriteOptions options;
};
BIDREVIEW_PRINT_CASE_LABEL(WriteCase);

} // namespace

class BidFileWriterTest : public ::testing::TestWithParam<WriteCase>
{
};

// However a file is written (declared GB2312 with GBK-only names, upper-case names, fees under the
// summary), it imports to the same rows.
TEST_P(BidFileWriterTest, ImportsLikeThePlainFile)
{
    // The project name and the first item name are the non-GB2312 text the encoding variant must
    // carry.
    BidDescription bid = BidFileBuilder::controlPrice(SmallShape());
    bid.projectName = QStringLiteral("镕钢厂珺园堃苑工程");
    bid.singleProjects[0].unitProjects[0].divisions[0].items[0].name = QStringLiteral("喆赟构件");
    // Each file imports into its own fixture, so the two dumps come from separate databases and
    // can be compared whole.
    ImportFixture plain;
    ImportFixture variant;
    const QString plainPath = QDir(plain.folder()).filePath(QStringLiteral("plain.xml"));
    const QString variantPath = QDir(variant.folder()).filePath(QStringLiteral("variant.xml"));
    BidFileWriter::save(bid, plainPath);
    BidFileWriter::save(bid, variantPath, GetParam().options);
    ASSERT_EQ(plain.import(plainPath), plain.project());
    ASSERT_EQ(variant.import(variantPath), variant.project()) << variant.lastFailure().toStdString();
    // The variant must match the plain import row for row and keep the project name intact.
    EXPECT_EQ(variant.dump(), plain.dump());
    EXPECT_EQ(variant.column(QStringLiteral("GCMS"), QStringLiteral("GCMC")), Texts({bid.projectName}));
}

WriteOptions Gb2312()
{
    WriteOptions options;
    options.encoding = WriteOptions::Encoding::Gb2312;
    return options;
}

WriteOptions UpperCaseGb2312()
{
    // Builds on Gb2312(), so this case exercises both options together.
    WriteOptions options = Gb2312();
    options.upperCaseNames = true;
    return options;
}

WriteOptions FeesInSummary()
{
    WriteOptions options;
    options.feesInSummary = true;
    return options;
}

INSTANTIATE_TEST_SUITE_P(BidFileWriters, BidFileWriterTest,
                         ::testing::Values(WriteCase{"Gb2312", Gb2312()},
                                           WriteCase{"UpperCaseGb2312", UpperCaseGb2312()},
                                           WriteCase{"FeesInSummary", FeesInSummary()}),
                         bidreview::test::NameFromLabel());

TEST(BidFileWriterBytesTest, Gb2312FileIsDeclaredSoAndHoldsGbkBytes)
{
    BidDescription bid;
    // Apart from its project name, the bid is default-constructed, so the bytes hold little more
    // than the header and the GCMS attribute.
    bid.projectName = QStringLiteral("堃苑");
    WriteOptions options = Gb2312();
    options.upperCaseNames = true;
    const QByteArray bytes = BidFileWriter::toBytes(bid, options);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"GB2312\"?>"));
    // The project name must appear as raw bytes in the declared encoding, not as UTF-8.
    EXPECT_TRUE(bytes.contains("GCMC=\"\x88\xD2\xD4\xB7\"")) << bytes.toStdString();
    // With upper-case names on, the lower-case element name must not occur.
    EXPECT_FALSE(bytes.contains("<dxgc"));
}
