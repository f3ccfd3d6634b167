/*
 * Imports the full.xml fixture once per test and reads back the tables the import fills, checking
 * each written value. SetUp asserts that the import returns the fixture's project id, so every
 * test body starts from one imported file whose rows carry owner() in TBRID. The `of` helper
 * narrows each column query to that owner and accepts any SQLite expression, so several fields
 * joined with || can be compared as one string in row order. Where no ifnull is used, the tests
 * expect NULL columns as "<null>". The spelling tests at the end build their own fixtures and
 * compare whole dumps or single columns instead.
 */
#include "ImportFixture.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::importtest;

namespace {

// Turns a UTF-8 source literal into a QString, so the Chinese expected values compare as text.
QString U8(const char* text)
{
    return QString::fromUtf8(text);
}

// Builds the expected rows from UTF-8 literals, in the order the column query returns them.
Texts List(std::initializer_list<const char*> utf8)
{
    return TextsOf(utf8);
}

// full.xml walks every element the import reads once.
class ImportWalkTest : public ::testing::Test, public ImportFixture
{
  protected:
    void SetUp() override
    {
        // import returns the project id on success; otherwise the message shows lastFailure, and
        // the failed ASSERT in SetUp keeps the test body from running.
        ASSERT_EQ(import(QStringLiteral("full.xml")), project()) << lastFailure().toStdString();
    }

    QString where() const { return QStringLiteral("TBRID=%1").arg(owner()); }
    // The column argument is a SQL expression; for example "XH || '|' || XMMC || '|' || JE" on
    // GCXM yields "1|实验楼|1000.5".
    Texts of(const char* table, const char* column) { return this->column(U8(table), U8(column), where()); }
    qint64 divisionId(const char* name)
    {
        // This lookup is not limited to the owner; the two FB rows of full.xml have different
        // names (see BillItemsOfDivisions).
        return scalar(QStringLiteral("SELECT FBID FROM FB WHERE FBMC=?1"), {U8(name)}).toLongLong();
    }
};

} // namespace

TEST_F(ImportWalkTest, HeaderFillsTheRegisteredProjectRow)
{
    EXPECT_EQ(count(QStringLiteral("GCMS")), 1);
    EXPECT_EQ(of("GCMS", "GCMC"), List({"实验楼工程"}));
    EXPECT_EQ(of("GCMS", "XMMC"), List({"实验楼"})) << "the registered name stays";
    // The five values are joined with no separator, so the expected text is them written one after
    // another.
    EXPECT_EQ(of("GCMS", "JJLX || ZYLB || JZMJ || BZDW || BZR"), List({"清单计价建筑3500造价咨询公司张工"}));
    EXPECT_EQ(of("GCMS", "ZBR || ZBFRDB || TBFRDB || TBXZ"), List({"某学校李四王五公开招标"}));
    EXPECT_EQ(of("GCMS", "BZRQ"), List({"2023-06-18 09:30:00"}));
    // The ampersand and the line break in the file's text must arrive in the column as plain
    // characters.
    EXPECT_EQ(of("GCMS", "ZSM"), List({"说明&第一行\n第二行"}));
    EXPECT_EQ(of("GCMS", "GCZJ"), List({"1000.5"}));
    EXPECT_EQ(of("GCMS", "DYID"), List({"0"}));
}

TEST_F(ImportWalkTest, SingleProjectsAndTheirFees)
{
    // The single project's XMID is the same id that import returned.
    EXPECT_EQ(of("GCXM", "XMID"), QStringList{QString::number(project())});
    EXPECT_EQ(of("GCXM", "XH || '|' || XMMC || '|' || JE"), List({"1|实验楼|1000.5"}));
    EXPECT_EQ(of("GCXM", "DYID"), List({"<null>"})) << "nothing is linked by the import";
    EXPECT_EQ(of("DXGCF", "XMMC || '|' || JE || '|' || JSBF"),
              List({"建筑工程|800.0|合计", "安装工程|200.5|"}));
    // Both fee rows leave the rate empty in the file, and it is stored as NULL rather than 0.
    EXPECT_EQ(of("DXGCF", "FL"), List({"<null>", "<null>"})) << "empty numbers are NULL";
    EXPECT_EQ(of("SBF", "XMMC || JE"), List({"设备费0.0"}));
}

TEST_F(ImportWalkTest, UnitProjectsTakeGczjOrElseJe)
{
    // The expected totals 800.0 and 200.5 are the same amounts as the DXGCF rows of the single
    // project.
    EXPECT_EQ(of("DWGC", "DWGCMC || '|' || GCZJ || '|' || ZYLB || '|' || JGSXXSY"),
              List({"建筑工程|800.0|建筑|框架", "安装工程|200.5|安装|"}));
    // Both unit projects hang under the single project of the one GCXM row.
    EXPECT_EQ(count(QStringLiteral("DWGC"), QStringLiteral("DXGCID=(SELECT DXGCID FROM GCXM)")), 2);
}

TEST_F(ImportWalkTest, FeeSummaryAndStatutoryFees)
{
    EXPECT_EQ(of("DWGCF", "XMMC"),
              List({"分部分项工程费", "措施项目费", "其他项目费", "规费", "税金", "合计"}));
    // The rows of the "规费" summary row are statutory fees, like the rows of gf.
    EXPECT_EQ(of("GF", "XMMC || '|' || ifnull(FL, 'null') || '|' || ifnull(JE, 'null')"),
              List({"劳保费用|3.5|15.0", "工程排污费|0.0|5.0", "劳保费用|2.0|4.0", "社会保险费|null|null"}));
}

TEST_F(ImportWalkTest, BillItemsOfDivisions)
{
    // 60.0 equals the DECS amount 50.0 plus the two FLCS rows of this division, 4.0 and 6.0; the
    // other division has no measures, so its total stays NULL.
    EXPECT_EQ(of("FB", "FBMC || '|' || FBFXZJ || '|' || ifnull(CSFXZJ, 'null')"),
              List({"土石方工程|300.0|null", "混凝土工程|200.0|60.0"}));
    EXPECT_EQ(
        of("FBFX",
           "XMBM || '|' || XMBM1 || '|' || XMMC || '|' || JLDW || '|' || GCSL || '|' || ZHDJ || '|' || HJ"),
        List({"010101001001|010101001001|平整场地|m2|100.0|2.0|200.0",
              "A1-1|A1-1|人工挖土方|m3|10.0|10.0|100.0",
              "010501001001|010501001001|垫层|m3|5.0|40.0|200.0"}));
    // XMTZ keeps the file's text, and XMTZ1 is normalised: "//" and the "(1)" numbering are
    // dropped and full-width colons become ":". A missing feature text gives NULL in XMTZ but
    // empty text in XMTZ1.
    EXPECT_EQ(of("FBFX", "ifnull(XMTZ, 'null') || '|' || XMTZ1"),
              List({"1.土壤类别:三类土//2.弃土运距：1km|1.土壤类别:三类土2.弃土运距:1km", "null|",
                    "(1)混凝土强度等级：C15|混凝土强度等级:C15"}));
    // The second row stores NULL and the third stores empty text, so the two cases are kept apart.
    EXPECT_EQ(
        of("FBFX", "ifnull(GCNR, 'null') || '|' || ifnull(JSGZ, 'null') || '|' || ifnull(ZJFS, 'null')"),
        List({"场地找平|按面积|1", "null|null|null", "||"}));
    EXPECT_EQ(of("FBFX", "ifnull(RGF, 'null') || '|' || ifnull(CLF, 'null') || '|' || ifnull(LR, 'null')"),
              List({"1.0|0.5|0.1", "8.0|null|0.5", "null|null|null"}));
    // HLXML is left NULL on every imported bill item.
    EXPECT_EQ(of("FBFX", "HLXML"), List({"<null>", "<null>", "<null>"}));
    // Two of the three bill items belong to the earthwork division.
    EXPECT_EQ(count(QStringLiteral("FBFX"), QStringLiteral("FBID=?1"), {divisionId("土石方工程")}), 2);
}

TEST_F(ImportWalkTest, MeasureGroupsFollowTheDivisionOfTheirName)
{
    const qint64 concrete = divisionId("混凝土工程");
    // The measure group named like the concrete division is stored under that division's FBID.
    EXPECT_EQ(of("DECS", "XMBM || '|' || XMMC || '|' || HJ || '|' || XMTZ || '|' || ZJFS"),
              List({"011701001001|综合脚手架|50.0|框架|2"}));
    EXPECT_EQ(of("DECS", "FBID"), QStringList{QString::number(concrete)});
    EXPECT_EQ(
        of("FLCS", "XMMC || '|' || JSS || '|' || JS || '|' || FL || '|' || JE"),
        List({"优良工程增加费|分部分项工程费|200.0|2.0|4.0", "环境保护费|<工程量>*<综合单价>|0.0|0.0|6.0",
              "安全文明施工费|分部分项工程费|500.0|3.0|15.0",
              "大型机械设备检测费|<工程量>*<综合单价>|0.0|0.0|25.0"}));
    // The first two fee measures take the concrete division's FBID, and the two without a matching
    // division get 0.
    EXPECT_EQ(of("FLCS", "FBID"),
              (QStringList{QString::number(concrete), QString::number(concrete), U8("0"), U8("0")}));
    // All four fee measures belong to the first unit project that DWGC lists.
    EXPECT_EQ(of("FLCS", "DWGCID"), QStringList(4, of("DWGC", "DWGCID").first()));
}

TEST_F(ImportWalkTest, OtherItemsDayworkPricesAndAdjustment)
{
    EXPECT_EQ(of("QTXM", "XMMC || '|' || JE || '|' || LX"),
              List({"暂列金额|50.0|0", "总承包服务费|10.0|1", "计日工|20.0|0"}));
    EXPECT_EQ(of("LXXM", "XMBM || MC || '|' || SL || '|' || HJ || '|' || CLBZ"),
              List({"R1普工|2.0|200.0|A", "C1水泥|1.0|480.0|B", "J1挖掘机|0.5|600.0|C"}));
    // The blank row and the unknown group zc are passed over.
    EXPECT_EQ(of("YSJG", "BH || '|' || MC || '|' || CLBZ || '|' || BZ"),
              List({"00001|综合工日|A|综合工日工日", "040101|普通水泥|B|普通水泥p.o42.5t",
                    "040102|普通 水泥|B|普通水泥p.o42.5t", "990101|挖掘机|C|挖掘机1m3台班",
                    "E01|水泵|E|水泵is50台"}));
    // Same key: the dearer one is the representative, the other a repeat.
    EXPECT_EQ(of("YSJG", "isRepeat"), List({"0", "1", "0", "0", "0"}));
    EXPECT_EQ(of("RGFJC", "XMMC || '|' || JSJC || '|' || FL || '|' || JE || '|' || DYID || '|' || XZJE"),
              List({"人工费调整|1000.0|0.0|50.0|0|0.0"}));
}

TEST_F(ImportWalkTest, EveryRowCarriesItsOwnerAndAncestors)
{
    // These tables each carry TBRID, DWGCID and DXGCID columns.
    for (const char* table : {"DWGCF", "FB", "FBFX", "DECS", "FLCS", "QTXM", "LXXM", "GF", "YSJG", "RGFJC"}) {
        const QString t = U8(table);
        // IS NOT also treats NULL as different, so a row with no owner counts as a failure.
        EXPECT_EQ(count(t, QStringLiteral("TBRID IS NOT ?1"), {owner()}), 0) << table;
        EXPECT_EQ(count(t, QStringLiteral("DWGCID NOT IN (SELECT DWGCID FROM DWGC)")), 0) << table;
        // This correlated subquery requires each row's DXGCID to match the DXGCID of its own unit
        // project.
        EXPECT_EQ(count(t, QStringLiteral("DXGCID NOT IN (SELECT DXGCID FROM DWGC WHERE DWGC.DWGCID=") + t +
                               QStringLiteral(".DWGCID)")),
                  0)
            << table;
    }
}

TEST_F(ImportWalkTest, ReportsProgressPerStep)
{
    const QStringList texts = prompter().progressTexts();
    EXPECT_TRUE(texts.contains(U8("正在导入单位工程“建筑工程” 分部分项“土石方工程” ......")));
    EXPECT_TRUE(texts.contains(U8("正在导入单位工程“建筑工程” 措施分项“混凝土工程” ......")));
    EXPECT_TRUE(texts.contains(U8("正在导入单位工程“建筑工程” 材料......")));
    // A measure group with no division of that name produces no progress text.
    EXPECT_FALSE(texts.join(QLatin1Char('\n')).contains(U8("通用措施项目")))
        << "an unmatched group shows no text";
    EXPECT_TRUE(prompter().messages().isEmpty());
    // The bidder row gets the same project total, 1000.5, that GCMS holds.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GCZJ FROM TBR WHERE TBRID=?1"), {owner()}).toDouble(), 1000.5);
}

// Upper-case names (as some tools write them) and a GB2312 declaration make no difference.
TEST(ImportSpellingTest, UpperCaseFileImportsExactlyLikeLowerCase)
{
    // Two fixtures give each import its own database, so the two dumps can be compared as wholes.
    ImportFixture lower;
    ImportFixture upper;
    ASSERT_EQ(lower.import(QStringLiteral("full.xml")), lower.project());
    ASSERT_EQ(upper.import(QStringLiteral("full_upper.xml")), upper.project())
        << upper.lastFailure().toStdString();
    EXPECT_EQ(upper.dump(), lower.dump());
}

TEST(ImportSpellingTest, Gb2312FileWithGbkCharactersImportsWithoutLoss)
{
    ImportFixture f;
    ASSERT_EQ(f.import(QStringLiteral("gb2312_gbk.xml")), f.project()) << f.lastFailure().toStdString();
    EXPECT_EQ(f.column(QStringLiteral("GCMS"), QStringLiteral("GCMC || BZDW")),
              List({"镕钢厂珺园堃苑工程赟喆咨询"}));
    EXPECT_EQ(f.column(QStringLiteral("DWGC"), QStringLiteral("DWGCMC")), List({"堃苑建筑"}));
    EXPECT_EQ(f.column(QStringLiteral("FB"), QStringLiteral("FBMC")), List({"镕钢结构"}));
    EXPECT_EQ(f.column(QStringLiteral("FBFX"), QStringLiteral("XMMC || '|' || XMTZ || '|' || XMTZ1")),
              List({"镕炼钢构件（喆）|1.材质：Q355B//2.品牌：堃|1.材质:Q355B2.品牌:堃"}));
}
