/*
 * Exercises material search, the comparison listing, and linking or unlinking a bidder's resources
 * against the review fixture's control price. Each query is built as bound SQL and run through
 * Column, which collects one named column as strings. Search runs against the bidder's resources
 * and the control price's unit project found by ControlUnit. The link tests queue answers on a
 * scripted prompter, and each question LinkMaterial asks uses up the next answer in order.
 */
#include "ParamNames.h"
#include "core/ScriptedPrompter.h"
#include "review/ReviewFixture.h"
#include "review/materials/MaterialLinks.h"
#include "review/materials/MaterialLists.h"
#include "review/materials/MaterialSearch.h"
#include "store/RowSet.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::reviewtest;
using review::MaterialSearchField;

namespace {

// Runs the bound statement with its parameters and returns the named column's values in row order,
// one entry per row, duplicates kept.
QStringList Column(store::Database& db, const review::BoundSql& query, const QString& column)
{
    store::RowSet rows = db.query(query.sql, query.params);
    const int c = int(rows.columns().indexOf(column));
    QStringList values;
    for (; !rows.atEnd(); rows.next())
        values << rows.value(c).toString();
    return values;
}

// Reads the unit project id that the control price's TBRID owns in DWGC; the search queries take
// it alongside the bidder id.
qint64 ControlUnit(ReviewFixture& f)
{
    return f.db()
        .scalar(QStringLiteral("SELECT DWGCID FROM DWGC WHERE TBRID=?1"), {f.ids().control})
        .toLongLong();
}

// One search case: the field searched, the raw text typed, whether the match is exact, and the MC
// values expected back, duplicates included.
struct SearchCase
{
    const char* label;
    MaterialSearchField field;
    const char* text;
    bool exact;
    QStringList names;
};
BIDREVIEW_PRINT_CASE_LABEL(SearchCase);

class MaterialSearchOf : public ::testing::TestWithParam<SearchCase>
{
};

// 丙's resources: 普通硅酸盐水泥 16.40, 中砂 100 and 80, 综合工日 50, 塔式起重机 800, 热轧带肋钢筋 0.
TEST_P(MaterialSearchOf, FindsTheBiddersResourcesOfTheUnitProject)
{
    ReviewFixture f;
    const SearchCase& c = GetParam();
    // The last flag is false, so linked and unlinked resources are both listed;
    // UnmatchedOnlyListsResourcesWithoutLink sets it true.
    const review::MaterialSearch search{c.field, QString::fromUtf8(c.text), c.exact, false};
    QStringList names = Column(f.db(), review::MaterialSearchQuery(f.ids().negative, ControlUnit(f), search),
                               QStringLiteral("MC"));
    // Both sides are sorted because the query's row order is not what is under test, only the
    // multiset of names.
    names.sort();
    QStringList expected = c.names;
    expected.sort();
    EXPECT_EQ(names, expected);
}

// The quote case and the non-numeric price case each expect no rows, so the typed text is matched
// as data and never widens the search. The non-exact price 80 finds only 中砂 at 80 and not the
// crane at 800, because price stays an equality. Empty text on the code field lists all six
// resources, including both 中砂.
INSTANTIATE_TEST_SUITE_P(
    Review, MaterialSearchOf,
    ::testing::Values(
        SearchCase{"words each found in the key",
                   MaterialSearchField::Name,
                   "硅酸盐 水泥",
                   false,
                   {QStringLiteral("普通硅酸盐水泥")}},
        SearchCase{
            "a quote is a character like any other", MaterialSearchField::Name, "水泥' OR '1'='1", false, {}},
        SearchCase{"exact name",
                   MaterialSearchField::Name,
                   "中砂",
                   true,
                   {QStringLiteral("中砂"), QStringLiteral("中砂")}},
        SearchCase{"exact price compares a number",
                   MaterialSearchField::Price,
                   "800.00",
                   true,
                   {QStringLiteral("塔式起重机")}},
        SearchCase{
            "a price that is no number finds nothing", MaterialSearchField::Price, "80 OR 1=1", true, {}},
        SearchCase{"the price stays an equality without exact",
                   MaterialSearchField::Price,
                   "80",
                   false,
                   {QStringLiteral("中砂")}},
        SearchCase{"empty words list every resource with a code",
                   MaterialSearchField::Code,
                   "",
                   false,
                   {QStringLiteral("普通硅酸盐水泥"), QStringLiteral("中砂"), QStringLiteral("中砂"),
                    QStringLiteral("综合工日"), QStringLiteral("塔式起重机"),
                    QStringLiteral("热轧带肋钢筋")}}),
    test::NameFromLabel{});

TEST(MaterialSearchOf, UnmatchedOnlyListsResourcesWithoutLink)
{
    ReviewFixture f;
    // Clears the link of 丙's 中砂 at 80 by setting DYID to 0, so that resource becomes the only
    // unmatched one and the unmatched-only search returns a single 未对应 row.
    f.db().execute(QStringLiteral("UPDATE YSJG SET DYID=0 WHERE TBRID=?1 AND MC='中砂' AND DJ=80"),
                   {f.ids().negative});
    const review::MaterialSearch search{MaterialSearchField::Code, QString(), false, true};
    EXPECT_EQ(Column(f.db(), review::MaterialSearchQuery(f.ids().negative, ControlUnit(f), search),
                     QStringLiteral("dystate")),
              QStringList{QStringLiteral("未对应")});
}

// Three settings of the same query. The default filter gives five rows for 丙 with xjbl values.
// ErrorsOnly for 乙 keeps just the row at 15. Switching on unmatched materials with Main scope and
// Equipment kind gives one row whose t.mc is empty.
TEST(MaterialComparison, ListsEachLinkedResourceAndTheMissingOnesWhenAsked)
{
    ReviewFixture f;
    review::ReviewContext context = f.context();
    review::MaterialComparisonFilter filter;
    EXPECT_EQ(Column(f.db(), review::MaterialComparisonQuery(context, f.ids().negative, {}, filter),
                     QStringLiteral("xjbl")),
              (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("20"),
                           QStringLiteral("20"), QStringLiteral("0")}));
    filter.scope = review::MaterialScope::ErrorsOnly;
    EXPECT_EQ(Column(f.db(), review::MaterialComparisonQuery(context, f.ids().changed, {}, filter),
                     QStringLiteral("xjbl")),
              QStringList{QStringLiteral("15")});
    context.parameters.showUnmatchedMaterials = true;
    filter.scope = review::MaterialScope::Main;
    filter.kind = review::MaterialKind::Equipment;
    EXPECT_EQ(Column(f.db(), review::MaterialComparisonQuery(context, f.ids().changed, {}, filter),
                     QStringLiteral("t.mc")),
              QStringList{QString()});
}

// Target 0 and a resource of another bidder are both refused: the call returns false, DYID keeps
// its earlier value and no message is shown.
TEST(MaterialLink, WithoutAControlRowWritesNothing)
{
    ReviewFixture f;
    core::ScriptedPrompter prompter;
    const qint64 cement = f.key(QStringLiteral("YSJG"), f.ids().negative, QStringLiteral("普通硅酸盐水泥"));
    const QVariant before =
        f.value(QStringLiteral("YSJG"), QStringLiteral("CLID"), cement, QStringLiteral("DYID"));
    EXPECT_FALSE(review::LinkMaterial(f.db(), f.context(), f.ids().negative, cement, 0, prompter));
    // Another bidder's resource is no target either.
    const qint64 foreign = f.key(QStringLiteral("YSJG"), f.ids().clean, QStringLiteral("中砂"));
    EXPECT_FALSE(review::LinkMaterial(f.db(), f.context(), f.ids().negative, cement, foreign, prompter));
    EXPECT_EQ(f.value(QStringLiteral("YSJG"), QStringLiteral("CLID"), cement, QStringLiteral("DYID")),
              before);
    EXPECT_TRUE(prompter.messages().isEmpty());
}

TEST(MaterialLink, AskedBeforeALinkedResourceMovesAndUnlinkClearsTheUnitProject)
{
    ReviewFixture f;
    core::ScriptedPrompter prompter;
    const qint64 sand = f.key(QStringLiteral("YSJG"), f.ids().control, QStringLiteral("中砂"));
    const qint64 cement = f.key(QStringLiteral("YSJG"), f.ids().negative, QStringLiteral("普通硅酸盐水泥"));
    // Answers are consumed in call order. The first LinkMaterial call gets No and returns false;
    // the second gets Yes and writes sand into cement's DYID.
    prompter.queueAnswers({core::Prompter::Answer::No, core::Prompter::Answer::Yes});
    EXPECT_FALSE(review::LinkMaterial(f.db(), f.context(), f.ids().negative, cement, sand, prompter));
    EXPECT_TRUE(review::LinkMaterial(f.db(), f.context(), f.ids().negative, cement, sand, prompter));
    EXPECT_EQ(
        f.value(QStringLiteral("YSJG"), QStringLiteral("CLID"), cement, QStringLiteral("DYID")).toLongLong(),
        sand);
    // Unlinking sand for 丙 leaves the two links that other bidders hold to the same control
    // resource.
    EXPECT_EQ(review::UnlinkMaterial(f.db(), f.context(), f.ids().negative, sand), 3);
    EXPECT_EQ(f.db().scalar(QStringLiteral("SELECT count(*) FROM YSJG WHERE DYID=?1"), {sand}).toInt(), 2)
        << "甲 and 乙 keep theirs";
}

} // namespace
