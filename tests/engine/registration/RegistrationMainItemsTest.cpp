/*
 * Tests main-item marking on the control price. It checks which bill items, measure items and
 * materials a structure node's grids list, and how select-all and single ticks set the iszyxm
 * flag. It also checks how far material marking reaches for each scope and how the material filter
 * matches. MainItemsProject builds a control price of known shape and adds rows under bidder 999
 * that must never be listed or marked. The SqlPiece queries from MainItemRows and MaterialRows are
 * run to count grid rows, and marked() counts flagged rows across whole tables.
 */
#include "ParamNames.h"
#include "RegistrationFixture.h"

#include "registration/ControlProject.h"
#include "registration/MainItemMarking.h"
#include "samples/BidFileBuilder.h"
#include "store/RowSet.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::bidfile;
using namespace bidreview::core;
using namespace bidreview::registration;
using namespace bidreview::samples;
using namespace bidreview::registrationtest;

namespace {

// Two single projects of two unit projects of two divisions with two bill items each; every unit
// project has one measure item in its first division, one directly under it, and six materials
// (the same six keys in every unit project).
class MainItemsProject
{
  public:
    // Expected totals for this shape: 2×2×2×2 = 16 bill items, 2 measure items in each of 4 unit
    // projects = 8, and 6 materials in each of 4 units = 24.
    MainItemsProject()
    {
        ControlPriceShape shape;
        shape.projectName = QStringLiteral("主要项目测试");
        shape.singleProjects = 2;
        shape.unitProjectsPerSingle = 2;
        shape.divisionsPerUnit = 2;
        shape.itemsPerDivision = 2;
        // No quotas are built, so only the item tables are counted.
        shape.quotasPerItem = 0;
        shape.resourcesPerUnit = 6;
        f.addControlProject(BidFileBuilder::controlPrice(shape));
        // The control price is the TBR row with a nonzero IsYSZJ.
        control = f.scalar(QStringLiteral("SELECT TBRID FROM TBR WHERE IsYSZJ<>0")).toLongLong();
        // The smallest keys pick the first single project, unit project and division, which are
        // the nodes that node() returns.
        single = key(QStringLiteral("SELECT min(DXGCID) FROM GCXM WHERE TBRID=?1"));
        unit = key(QStringLiteral("SELECT min(DWGCID) FROM DWGC WHERE TBRID=?1"));
        division = key(QStringLiteral("SELECT min(FBID) FROM FB WHERE TBRID=?1"));
        // A bidder's rows never show up on the control price's pages, nor take its marks: an item
        // filed under the control price's keys, and a bidder's price list with the same material keys.
        f.db().execute(
            QStringLiteral("INSERT INTO FBFX (FBID, DWGCID, DXGCID, TBRID) VALUES (?1, ?2, ?3, 999)"),
            {division, unit, single});
        // Copies the control price's materials to bidder 999 with unit and single keys offset by
        // 1000 but the same BZ keys, so any marking that matches by key must still keep to the
        // control price.
        f.db().execute(
            QStringLiteral("INSERT INTO YSJG (DWGCID, DXGCID, TBRID, BZ) "
                           "SELECT DWGCID + 1000, DXGCID + 1000, 999, BZ FROM YSJG WHERE TBRID=?1"),
            {control});
    }

    // Runs a one-value query with the control price bound to ?1.
    qint64 key(const QString& sql) { return f.scalar(sql, {control}).toLongLong(); }

    int rowCount(const SqlPiece& query) { return f.db().query(query.sql, query.values).count(); }

    // The Project level falls through to a default StructureNode, which stands for the whole
    // project.
    StructureNode node(StructureLevel level) const
    {
        switch (level) {
        case StructureLevel::SingleProject:
            return {level, single};
        case StructureLevel::UnitProject:
            return {level, unit};
        case StructureLevel::Division:
            return {level, division};
        case StructureLevel::Project:
            break;
        }
        return {};
    }

    // Counts over the whole table, without limiting by bidder, so a marked row of bidder 999 would
    // show up here.
    int marked(const QString& table) { return f.count(table, QStringLiteral("iszyxm<>0")); }

    RegistrationFixture f;
    qint64 control = 0;
    qint64 single = 0;
    qint64 unit = 0;
    qint64 division = 0;
};

struct NodeCase
{
    const char* label;
    StructureLevel level;
    int billItems;
    int measureItems;
    int materials;
};
BIDREVIEW_PRINT_CASE_LABEL(NodeCase);

class RegistrationMainItemsNode : public ::testing::TestWithParam<NodeCase>
{
};

} // namespace

// Each level's grid sizes must equal both the number of rows that select-all writes and the number
// of rows flagged afterwards.
TEST_P(RegistrationMainItemsNode, GridsAndSelectAllCoverTheNode)
{
    MainItemsProject p;
    const NodeCase c = GetParam();
    const StructureNode node = p.node(c.level);

    EXPECT_EQ(p.rowCount(MainItemRows(MainItemTable::BillItems, p.control, node)), c.billItems);
    EXPECT_EQ(p.rowCount(MainItemRows(MainItemTable::MeasureItems, p.control, node)), c.measureItems);
    // Empty filter: all the node's materials are listed.
    EXPECT_EQ(p.rowCount(MaterialRows(p.control, node, {})), c.materials);

    EXPECT_EQ(MarkMainItemsInNode(p.f.db(), MainItemTable::BillItems, p.control, node, true), c.billItems);
    EXPECT_EQ(MarkMainItemsInNode(p.f.db(), MainItemTable::MeasureItems, p.control, node, true),
              c.measureItems);
    // The counts cover the whole table, so the FBFX row filed by bidder 999 under the control
    // price's keys must have stayed unmarked.
    EXPECT_EQ(p.marked(QStringLiteral("FBFX")), c.billItems);
    EXPECT_EQ(p.marked(QStringLiteral("DECS")), c.measureItems);
    // Scope "当前单位": exactly the node's materials.
    MarkMaterialsInNode(p.f.db(), p.control, node, true, MaterialMarkingScope::UnitProject);
    EXPECT_EQ(p.marked(QStringLiteral("YSJG")), c.materials);

    // Unmarking the same node clears both tables. The measure items are left marked and not
    // checked.
    MarkMainItemsInNode(p.f.db(), MainItemTable::BillItems, p.control, node, false);
    MarkMaterialsInNode(p.f.db(), p.control, node, false, MaterialMarkingScope::UnitProject);
    EXPECT_EQ(p.marked(QStringLiteral("FBFX")), 0);
    EXPECT_EQ(p.marked(QStringLiteral("YSJG")), 0);
}

// A unit project has 2 divisions × 2 items = 4 bill items and 2 measure items, one of them with
// FBID 0. A division has 2 bill items, the 1 measure item filed under it, and all 6 materials of
// its unit project.
INSTANTIATE_TEST_SUITE_P(
    Levels, RegistrationMainItemsNode,
    ::testing::Values(NodeCase{"WholeProject", StructureLevel::Project, 16, 8, 24},
                      NodeCase{"SingleProject", StructureLevel::SingleProject, 8, 4, 12},
                      // the unit project's own measure item (FBID 0) included
                      NodeCase{"UnitProjectWithItsOwnMeasureItem", StructureLevel::UnitProject, 4, 2, 6},
                      // a division lists its unit project's materials
                      NodeCase{"DivisionWithItsUnitProjectsMaterials", StructureLevel::Division, 2, 1, 6}),
    bidreview::test::NameFromLabel());

TEST(RegistrationMainItems, TickingOneItemWritesOnlyThatItem)
{
    MainItemsProject p;
    // max(QDID) picks a single bill item of the control price.
    const qint64 item = p.key(QStringLiteral("SELECT max(QDID) FROM FBFX WHERE TBRID=?1"));
    // MarkMainItem returns 1, the one row written, both when marking and when unmarking.
    EXPECT_EQ(MarkMainItem(p.f.db(), MainItemTable::BillItems, item, true), 1);
    EXPECT_EQ(p.f.count(QStringLiteral("FBFX"), QStringLiteral("iszyxm<>0 AND QDID=?1"), {item}), 1);
    EXPECT_EQ(p.marked(QStringLiteral("FBFX")), 1);
    EXPECT_EQ(p.marked(QStringLiteral("DECS")), 0);
    EXPECT_EQ(MarkMainItem(p.f.db(), MainItemTable::BillItems, item, false), 1);
    EXPECT_EQ(p.marked(QStringLiteral("FBFX")), 0);
}

TEST(RegistrationMainItems, SelectAllOnADivisionMarksTheUnitProjectsMaterialsWhateverTheFilter)
{
    MainItemsProject p;
    const StructureNode division = p.node(StructureLevel::Division);
    MaterialFilter filter;
    // A filter built to match nothing, as the ASSERT below confirms.
    filter.kind = MaterialKind::Machinery;
    filter.field = MaterialSearchField::Name;
    filter.text = QStringLiteral("不存在的材料");
    ASSERT_EQ(p.rowCount(MaterialRows(p.control, division, filter)), 0);

    // Select-all ignores the grid's filter: all 6 materials of the division's unit project are
    // marked.
    MarkMaterialsInNode(p.f.db(), p.control, division, true, MaterialMarkingScope::UnitProject);

    EXPECT_EQ(p.f.count(QStringLiteral("YSJG"), QStringLiteral("iszyxm<>0 AND DWGCID=?1"), {p.unit}), 6);
    EXPECT_EQ(p.marked(QStringLiteral("YSJG")), 6);
}

TEST(RegistrationMainItems, SelectAllReachesTheSameKeysAsFarAsTheScope)
{
    // Marking from one division reaches 6 rows within its unit project, 12 within its single
    // project (2 units × 6) and 24 within the whole project (4 × 6).
    for (const auto& [scope, marked] :
         {std::pair{MaterialMarkingScope::UnitProject, 6}, std::pair{MaterialMarkingScope::SingleProject, 12},
          std::pair{MaterialMarkingScope::WholeProject, 24}}) {
        // A fresh project is built for each scope so that the marks do not add up.
        MainItemsProject p;
        MarkMaterialsInNode(p.f.db(), p.control, p.node(StructureLevel::Division), true, scope);
        EXPECT_EQ(p.marked(QStringLiteral("YSJG")), marked) << int(scope);
        // Bidder 999's rows share the BZ keys yet stay unmarked at every scope.
        EXPECT_EQ(p.f.count(QStringLiteral("YSJG"), QStringLiteral("iszyxm<>0 AND TBRID<>?1"), {p.control}),
                  0);
    }
}

namespace {

struct SearchCase
{
    const char* label;
    MaterialKind kind;
    MaterialSearchField field;
    const char* text;
    bool exact;
    int rows;
};
BIDREVIEW_PRINT_CASE_LABEL(SearchCase);

class RegistrationMainItemsSearch : public ::testing::TestWithParam<SearchCase>
{
};

} // namespace

TEST_P(RegistrationMainItemsSearch, FindsTheMaterials)
{
    RegistrationFixture f;
    // Only a control-price row is needed, and the materials are inserted by hand.
    const qint64 control = EnsureControlPriceRow(f.db());
    const auto material = [&](const char* code, const char* name, const QVariant& model, const char* key,
                              double price, const char* kind) {
        // Every material goes into unit project 11, the node that is searched below.
        f.db().execute(QStringLiteral("INSERT INTO YSJG (DWGCID, DXGCID, TBRID, BH, MC, GG, BZ, DJ, CLBZ) "
                                      "VALUES (11, 1, ?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
                       {control, QString::fromUtf8(code), QString::fromUtf8(name), model,
                        QString::fromUtf8(key), price, QString::fromUtf8(kind)});
    };
    material("0101001", "水泥", QStringLiteral("P.O42.5"), "水泥P.O42.5t", 450, "B");
    material("0101002", "水泥砂浆", QStringLiteral("M5"), "水泥砂浆M5m3", 320.5, "D");
    material("0301", "载重汽车", QStringLiteral("5t"), "载重汽车5t台班", 600, "C");
    // This material has a NULL GG, so searches on the specification must still handle a missing
    // value.
    material("00001", "综合工日", QVariant(), "综合工日工日", 120, "A");
    material("0201", "O'Neil 板", QStringLiteral("50%含量"), "O'Neil 板块", 80, "B");

    const SearchCase c = GetParam();
    MaterialFilter filter{c.kind, c.field, QString::fromUtf8(c.text), c.exact};
    const SqlPiece query = MaterialRows(control, {StructureLevel::UnitProject, 11}, filter);
    EXPECT_EQ(f.db().query(query.sql, query.values).count(), c.rows) << c.label;
    // The table still holds 5 rows after each search, so the filter text never changed the data.
    EXPECT_EQ(f.count(QStringLiteral("YSJG")), 5) << c.label;
}

// Name searches look at the key, so 水泥 matches 水泥 and 水泥砂浆 in part, and matches only 水泥 when
// exact. Words separated by spaces must all match: 水泥 M5 finds one row. 5 is part of four
// specifications, with the NULL one excluded. An exact price matches 320.50 as a number, and %
// matches the same four specifications that are not NULL.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegistrationMainItemsSearch,
    ::testing::Values(
        SearchCase{"nothing typed shows all, also materials without a specification", MaterialKind::All,
                   MaterialSearchField::Specification, "", false, 5},
        SearchCase{"kind", MaterialKind::Material, MaterialSearchField::Code, "", false, 2},
        SearchCase{"code part", MaterialKind::All, MaterialSearchField::Code, "0101", false, 2},
        SearchCase{"code part, exact", MaterialKind::All, MaterialSearchField::Code, "0101", true, 0},
        SearchCase{"code whole, exact", MaterialKind::All, MaterialSearchField::Code, "0101001", true, 1},
        SearchCase{"name part searches the key", MaterialKind::All, MaterialSearchField::Name, "水泥", false,
                   2},
        SearchCase{"name words", MaterialKind::All, MaterialSearchField::Name, "水泥 M5", false, 1},
        SearchCase{"name exact", MaterialKind::All, MaterialSearchField::Name, "水泥", true, 1},
        SearchCase{"part of the model (规格)", MaterialKind::All, MaterialSearchField::Specification, "5",
                   false, 4},
        SearchCase{"specification and kind", MaterialKind::Machinery, MaterialSearchField::Specification, "5",
                   false, 1},
        SearchCase{"price", MaterialKind::All, MaterialSearchField::UnitPrice, "320.5", false, 1},
        SearchCase{"price exact", MaterialKind::All, MaterialSearchField::UnitPrice, "320.50", true, 1},
        SearchCase{"price that is no number", MaterialKind::All, MaterialSearchField::UnitPrice, "abc", false,
                   0},
        SearchCase{"quote", MaterialKind::All, MaterialSearchField::Name, "O'Neil", false, 1},
        SearchCase{"quote, exact", MaterialKind::All, MaterialSearchField::Name, "O'Neil 板", true, 1},
        SearchCase{"percent keeps its pattern meaning", MaterialKind::All, MaterialSearchField::Specification,
                   "%", false, 4},
        SearchCase{"statement text stays a value", MaterialKind::All, MaterialSearchField::Code,
                   "x'); DELETE FROM YSJG; --", false, 0},
        SearchCase{"statement text stays a value, exact", MaterialKind::All,
                   MaterialSearchField::Specification, "' OR '1'='1", true, 0}),
    bidreview::test::NameFromLabel());
