/*
 * Tests the rules the import applies to a file's content: which rows are passed over, how repeated
 * codes are numbered, how fee names are spelt, how tax rates are filled in, where a measure group
 * without division goes, and when consumption XML is kept. Most tests load one fixture file into
 * the fixture's project and read columns back in rowid order as Texts, so a mismatch prints both
 * lists. Fee names are checked on NormaliseFeeName alone and again through an import. The tax
 * cases share one import for the whole suite, since each case only reads a different unit project.
 */
#include "ImportFixture.h"
#include "ParamNames.h"

#include "bidfile/FeeNames.h"
#include "bidfile/ProjectData.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

using namespace bidreview;
using namespace bidreview::importtest;

namespace {

QString U8(const char* text)
{
    return QString::fromUtf8(text);
}

Texts List(std::initializer_list<const char*> utf8)
{
    return TextsOf(utf8);
}

class ImportRulesTest : public ::testing::Test, public ImportFixture
{
  protected:
    // ASSERT needs a void function; a failure returns from load only, and the caller's later
    // checks still run.
    void load(const char* file, const bidfile::ImportOptions& options = {})
    {
        ASSERT_EQ(import(U8(file), owner(), project(), options), project()) << lastFailure().toStdString();
    }
    QStringList itemsOf(const char* division)
    {
        // NULL code or name become empty, so ":name" is an item without a code.
        return column(QStringLiteral("FBFX"), QStringLiteral("ifnull(XMBM, '') || ':' || ifnull(XMMC, '')"),
                      QStringLiteral("FBID=(SELECT FBID FROM FB WHERE FBMC=?1)"), {U8(division)});
    }
};

} // namespace

TEST_F(ImportRulesTest, BlankRowsAndPlaceholderListsArePassedOver)
{
    load("skips.xml");
    EXPECT_EQ(column(QStringLiteral("FB"), QStringLiteral("FBMC")),
              List({"三子空模板", "四子", "空行", "首项有名称"}))
        << "every division row stays";
    EXPECT_TRUE(itemsOf("三子空模板").isEmpty()) << "three children led by an empty item: the empty template";
    EXPECT_EQ(itemsOf("四子"), List({"B2:第二项", "B3:第三项", "B4:第四项"}));
    // Blank means no identity, no numbers, no rule and no content; any one of them keeps the row.
    // A text where a number belongs counts 0 here, so that row is blank.
    EXPECT_EQ(itemsOf("空行").size(), 3);
    // GCSL shows "null" when absent and "5.0" when present, so a stored number is read back as a
    // real.
    EXPECT_EQ(column(QStringLiteral("FBFX"),
                     QStringLiteral("ifnull(GCSL, 'null') || ifnull(GCNR, '') || ifnull(JSGZ, '')"),
                     QStringLiteral("FBID=(SELECT FBID FROM FB WHERE FBMC='空行')")),
              List({"5.0", "null只有工作内容", "null只有计算规则"}));
    // A first item with a name is kept even without a code, unlike an empty first item.
    EXPECT_EQ(itemsOf("首项有名称"), List({":有名称", "D2:第二项", "D3:第三项"}));
    // A measure List of one empty item holds nothing; only QDXM children are measures.
    EXPECT_EQ(column(QStringLiteral("DECS"), QStringLiteral("XMBM || ':' || XMMC")), List({"M1:措施一"}));
    EXPECT_EQ(count(QStringLiteral("GCXM")), 1) << "the summary GCXMZJ is not read";
}

TEST_F(ImportRulesTest, RepeatedCodesInADivisionGetNumbered)
{
    load("duplicates.xml");
    // Within a division every repeat of a code is numbered _1, _2, _3 in file order, the first
    // included, even with another code between them.
    EXPECT_EQ(itemsOf("分部一"),
              List({"010101001001_1:甲", "010101001001_2:乙", "010101002001:丙", "010101001001_3:丁"}));
    EXPECT_EQ(itemsOf("分部二"), List({"010101001001:戊"})) << "the same code in another division stays";
    // Codes compare without case, so ab1 and AB1 count as repeats; empty codes are numbered as 空.
    EXPECT_EQ(itemsOf("分部三"), List({"空_1:无编码一", "空_2:无编码二", "ab1_1:小写", "AB1_2:大写"}));
    // XMBM1 keeps the code as the file had it; an empty code stays "" rather than NULL.
    EXPECT_EQ(column(QStringLiteral("FBFX"), QStringLiteral("ifnull(XMBM1, 'null')"),
                     QStringLiteral("XMMC IN ('甲','无编码二')")),
              List({"010101001001", ""}))
        << "XMBM1 keeps the code of the file";
    EXPECT_EQ(column(QStringLiteral("DECS"), QStringLiteral("XMBM")), List({"011701001001", "011701001001"}))
        << "measure items keep their codes";
}

TEST_F(ImportRulesTest, RenumberingCoversAllProjectsOfTheOwnerButNoOtherOwner)
{
    load("duplicates.xml");
    const qint64 other = addOwner(U8("乙公司"));
    ASSERT_GT(import(U8("duplicates.xml"), other, addProject(other, U8("实验楼"))), 0);
    bidfile::RenameDuplicateCodes(db(), owner());
    // The LIKE with ESCAPE matches codes with two underscores, as a number added on top of a
    // number would give.
    EXPECT_EQ(count(QStringLiteral("FBFX"), QStringLiteral("XMBM LIKE '%\\_%\\_%' ESCAPE '\\'")), 0)
        << "numbered codes are unique already and are not numbered twice";
    // Two rows end in _3, one per owner: the owner's rows keep their numbers and the rival's are
    // not merged into the owner's numbering.
    EXPECT_EQ(count(QStringLiteral("FBFX"), QStringLiteral("XMBM='010101001001_3'")), 2);
}

namespace {

// read is a spelling found in a file; stored is what NormaliseFeeName must return for it.
struct FeeNameCase
{
    const char* label;
    const char* read;
    const char* stored;
};
BIDREVIEW_PRINT_CASE_LABEL(FeeNameCase);

} // namespace

class ImportFeeNameTest : public ::testing::TestWithParam<FeeNameCase>
{
};

TEST_P(ImportFeeNameTest, IsStoredInItsOneSpelling)
{
    // Compared exactly: the trailing-space case shows no trimming is done.
    EXPECT_EQ(bidfile::NormaliseFeeName(U8(GetParam().read)), U8(GetParam().stored));
}

INSTANTIATE_TEST_SUITE_P(
    ImportFeeNames, ImportFeeNameTest,
    ::testing::Values(
        FeeNameCase{"ShortLabourInsuranceName", "劳保费", "劳保费用"},
        FeeNameCase{"LabourInsuranceWithoutFeeSuffix", "劳动保险", "劳保费用"},
        FeeNameCase{"FullLabourInsuranceNameWithShortFeeSuffix", "劳动保险费", "劳保费用"},
        FeeNameCase{"LabourInsuranceStoredSpellingStays", "劳保费用", "劳保费用"},
        FeeNameCase{"FullLabourInsuranceNameWithLongFeeSuffix", "劳动保险费用", "劳保费用"},
        FeeNameCase{"AccidentInsuranceWithoutHazardousWork", "意外伤害保险费用", "危险作业意外伤害保险费用"},
        FeeNameCase{"HazardousWorkAccidentInsuranceWithShortFeeSuffix", "危险作业意外伤害保险费",
                    "危险作业意外伤害保险费用"},
        FeeNameCase{"AccidentInsuranceWithoutHazardousWorkAndWithShortFeeSuffix", "意外伤害保险费",
                    "危险作业意外伤害保险费用"},
        FeeNameCase{"HazardousWorkAccidentInsuranceStoredSpellingStays", "危险作业意外伤害保险费用",
                    "危险作业意外伤害保险费用"},
        FeeNameCase{"QuotaMeasurementFeeWithoutProjectPrefix", "定额测定费", "工程定额测定费"},
        FeeNameCase{"QuotaMeasurementFeeStoredSpellingStays", "工程定额测定费", "工程定额测定费"},
        FeeNameCase{"QuotaMeasurementFeeWithLongFeeSuffix", "工程定额测定费用", "工程定额测定费"},
        FeeNameCase{"HousingFundKeepsItsName", "住房公积金", "住房公积金"},
        FeeNameCase{"NameWithTrailingSpaceIsNotNormalised", "劳保费 ", "劳保费 "}),
    bidreview::test::NameFromLabel());

TEST_F(ImportRulesTest, StatutoryFeesAndRateMeasuresUseOneSpelling)
{
    load("fee_names.xml");
    // The 15 GF rows in file order: every variant maps to its one spelling, while 工程排污费, 住房公积金 and
    // the name with a trailing space stay as read.
    EXPECT_EQ(
        column(QStringLiteral("GF"), QStringLiteral("XMMC")),
        List({"劳保费用", "劳保费用", "劳保费用", "劳保费用", "劳保费用", "危险作业意外伤害保险费用",
              "危险作业意外伤害保险费用", "危险作业意外伤害保险费用", "危险作业意外伤害保险费用",
              "工程定额测定费", "工程定额测定费", "工程定额测定费", "工程排污费", "住房公积金", "劳保费 "}));
    // The rate is stored as 0, not NULL.
    EXPECT_EQ(column(QStringLiteral("GF"), QStringLiteral("FL"), QStringLiteral("XMMC='工程排污费'")),
              List({"0"}))
        << "the sewage fee has no rate of the bid";
    EXPECT_EQ(column(QStringLiteral("GF"), QStringLiteral("FL"), QStringLiteral("XMMC='住房公积金'")),
              List({"1.5"}));
    // mid(0, 3) limits the check to the first three FLCS rows in rowid order.
    EXPECT_EQ(column(QStringLiteral("FLCS"), QStringLiteral("XMMC")).mid(0, 3),
              List({"优良工程增加费", "优良工程增加费", "优质工程增加费用"}));
}

TEST_F(ImportRulesTest, NonCompetitiveQuantityMeasuresBecomeRateMeasures)
{
    load("fee_names.xml");
    // Names containing 环境保护 or 大型机械设备检测; the amount is read leniently (not a number: 0).
    EXPECT_EQ(column(QStringLiteral("FLCS"),
                     QStringLiteral("XMMC || '|' || JSS || '|' || JS || '|' || FL || '|' || JE"),
                     QStringLiteral("JSS='<工程量>*<综合单价>'")),
              List({"环境保护|<工程量>*<综合单价>|0.0|0.0|2.0",
                    "施工环境保护措施费|<工程量>*<综合单价>|0.0|0.0|6.5",
                    "大型机械设备检测|<工程量>*<综合单价>|0.0|0.0|0.0"}));
    // Quantity measures whose names match neither text stay in DECS.
    EXPECT_EQ(column(QStringLiteral("DECS"), QStringLiteral("XMMC")), List({"大型机械设备进出场", "环保"}));
}

namespace {

// unitProject is the DWGCMC of a unit project in tax_rate.xml; rate is the FL expected as column()
// text.
struct TaxCase
{
    const char* label;
    const char* unitProject;
    const char* rate;
};
BIDREVIEW_PRINT_CASE_LABEL(TaxCase);

} // namespace

class ImportTaxRateTest : public ::testing::TestWithParam<TaxCase>
{
  protected:
    static void SetUpTestSuite()
    {
        // One import serves every case, since each only reads; the fixture cannot be copied, so it
        // is held by pointer and deleted after the suite.
        s_fixture = new ImportFixture;
        ASSERT_EQ(s_fixture->import(QStringLiteral("tax_rate.xml")), s_fixture->project());
    }
    static void TearDownTestSuite()
    {
        delete s_fixture;
        s_fixture = nullptr;
    }
    static ImportFixture* s_fixture;
};

ImportFixture* ImportTaxRateTest::s_fixture = nullptr;

// A "税金" row without a rate (empty or 0) takes the rate of the unit project's SJ element.
TEST_P(ImportTaxRateTest, SummaryRate)
{
    // List({rate}) means the unit project must have exactly one DWGCF row.
    EXPECT_EQ(s_fixture->column(QStringLiteral("DWGCF"), QStringLiteral("FL"),
                                QStringLiteral("DWGCID=(SELECT DWGCID FROM DWGC WHERE DWGCMC=?1)"),
                                {U8(GetParam().unitProject)}),
              List({GetParam().rate}));
}

INSTANTIATE_TEST_SUITE_P(ImportTaxRates, ImportTaxRateTest,
                         ::testing::Values(TaxCase{"EmptyRateTakesSJ", "空税率取SJ", "9"},
                                           TaxCase{"GivenRateIsKept", "有税率保留", "9"},
                                           TaxCase{"ZeroRateTakesSJ", "零税率取SJ", "3.48"},
                                           TaxCase{"WithoutSJTheRateStaysEmpty", "无SJ", "<null>"},
                                           TaxCase{"RowNotNamedTaxIsLeftAlone", "其他名称", "<null>"},
                                           TaxCase{"SJThatIsNoNumberGivesZero", "SJ非数字", "0"},
                                           TaxCase{"MissingRateAttributeTakesSJ", "无税率属性", "11"}),
                         bidreview::test::NameFromLabel());

TEST_F(ImportRulesTest, MeasureGroupWithoutDivisionBelongsToTheUnitProject)
{
    load("full.xml");
    // FBID=0 marks the rows held by the unit project itself.
    EXPECT_EQ(column(QStringLiteral("FLCS"), QStringLiteral("XMMC"), QStringLiteral("FBID=0")),
              List({"安全文明施工费", "大型机械设备检测费"}));
    EXPECT_EQ(count(QStringLiteral("FB"), QStringLiteral("FBMC='通用措施项目'")), 0)
        << "no division is made for it";
    // One value per FB row in rowid order; NULL shows as "null" through ifnull.
    EXPECT_EQ(column(QStringLiteral("FB"), QStringLiteral("ifnull(CSFXZJ, 'null')")), List({"null", "60"}));
}

TEST_F(ImportRulesTest, ConsumptionIsKeptOnlyWhenSwitchedOn)
{
    load("consumption.xml");
    // By default HLXML stays NULL.
    EXPECT_EQ(column(QStringLiteral("FBFX"), QStringLiteral("HLXML")), List({"<null>"}));

    bidfile::ImportOptions options;
    options.importConsumption = true;
    // Loading again into the same project replaces the rows, so column() still returns one FBFX
    // row.
    load("consumption.xml", options);
    const QString stored = column(QStringLiteral("FBFX"), QStringLiteral("HLXML")).value(0);
    pugi::xml_document document;
    // The stored text is parsed back so the check looks at structure and not at formatting.
    ASSERT_TRUE(document.load_string(stored.toUtf8().constData())) << stored.toStdString();
    const pugi::xml_node item = document.first_child();
    EXPECT_STREQ(item.name(), "QDXM");
    EXPECT_FALSE(item.first_attribute()) << "the item's own attributes go";
    const pugi::xml_node first = item.first_child();
    EXPECT_STREQ(first.first_attribute().name(), "GCSL");
    // The first DE keeps GCSL as its only attribute.
    EXPECT_FALSE(first.first_attribute().next_attribute());
    EXPECT_FALSE(first.child("ZHDJZC")) << "the price composition goes";
    const pugi::xml_node mix = first.child("DEXHL").last_child();
    EXPECT_STREQ(mix.attribute("MC").value(), "预拌混凝土") << "resources keep all attributes";
    EXPECT_STREQ(mix.child("PHB").first_child().attribute("SL").value(), "0.3");
    const pugi::xml_node second = first.next_sibling();
    // The second DE matched its quantity attribute without case and keeps the name as written,
    // lowercase.
    EXPECT_STREQ(second.first_attribute().name(), "gcsl") << "names compare without case";
    EXPECT_FALSE(second.first_attribute().next_attribute());
    EXPECT_FALSE(second.first_child());
    // DECS rows are stored by the same rules and compared as exact text.
    EXPECT_EQ(column(QStringLiteral("DECS"), QStringLiteral("HLXML")),
              List({"<QDXM><DE GCSL=\"0.5\"><DEXHL><CLHL MC=\"钢管\" SL=\"2\"/></DEXHL></DE></QDXM>"}));
}
