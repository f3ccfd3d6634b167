/*
 * Checks ConsumptionComparisonQuery and MinimumConsumptionDrop against ReviewFixture's data. Each
 * case links the control price's resources to one bidder's by name and sets two resources'
 * consumption figures. It then runs the returned SQL with its parameters and compares the MC names
 * listed. The typed deviation is read as a number, and text that is not a number counts as 0.
 */
#include "ParamNames.h"
#include "review/ReviewFixture.h"
#include "review/unreasonable/UnreasonableLists.h"
#include "store/RowSet.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace bidreview;
using bidreview::reviewtest::ReviewFixture;

namespace {

// One case: the scope, the kind, the deviation text as typed, and the MC names expected.
struct ComparisonCase
{
    const char* label;
    review::ConsumptionScope scope;
    review::ConsumptionKind kind;
    const char* minimumDrop; // "用量偏差比" as typed
    QStringList expected;    // MC of the control resources listed
};
BIDREVIEW_PRINT_CASE_LABEL(ComparisonCase);

} // namespace

class ConsumptionComparisonTest : public ::testing::TestWithParam<ComparisonCase>
{
};

// The control price's 中砂 uses 10 where 丙 uses 8 (20 % less), 水泥 10 against 10; everything else has
// no totals. Only resources 丙 has a counterpart for are listed (显示未对应材料 off).
TEST_P(ConsumptionComparisonTest, ListsTheResourcesOfTheFilter)
{
    const ComparisonCase& c = GetParam();
    ReviewFixture f;
    store::Database& db = f.db();
    const qint64 control = f.ids().control;
    const qint64 bidder = f.ids().negative;
    // Links each control resource to the bidder's resource with the same MC, taking the smallest
    // CLID when there are several, so the comparison can pair rows through DYID.
    db.execute(u"UPDATE YSJG SET DYID=(SELECT min(t.CLID) FROM YSJG t WHERE t.TBRID=?2 AND t.MC=YSJG.MC) "
               "WHERE TBRID=?1"_s,
               {control, bidder});
    db.execute(u"UPDATE YSJG SET YSHL=10, TBRHL=8 WHERE TBRID=?1 AND MC='中砂'"_s, {control});
    db.execute(u"UPDATE YSJG SET YSHL=10, TBRHL=10 WHERE TBRID=?1 AND MC='普通硅酸盐水泥'"_s, {control});
    // The false is the 显示未对应材料 switch, so unpaired resources stay out.
    const review::ConsumptionFilter filter{c.scope, c.kind, false, QString::fromUtf8(c.minimumDrop)};
    const review::BoundSql query = review::ConsumptionComparisonQuery(control, bidder, {}, filter);
    // Runs the BoundSql exactly as returned, SQL and parameters together.
    const store::RowSet rows = db.query(query.sql, query.params);
    QStringList names;
    for (int r = 0; r < rows.count(); ++r)
        names << rows.valueAt(r, u"MC"_s).toString();
    EXPECT_EQ(names, c.expected);
}

// 中砂 drops exactly 20 %, so it is listed at 0 and at 20 but not at 20.5; 水泥 has no drop and is
// never listed under AllWithDrop. The text GCZJ' is not a number and counts as 0; with scope All
// and the labour kind it lists 综合工日. Labour with AllWithDrop lists nothing.
INSTANTIATE_TEST_SUITE_P(Unreasonable, ConsumptionComparisonTest,
                         ::testing::Values(ComparisonCase{"errors of all resources",
                                                          review::ConsumptionScope::AllWithDrop,
                                                          review::ConsumptionKind::All,
                                                          "0",
                                                          {u"中砂"_s}},
                                           ComparisonCase{"at the typed deviation",
                                                          review::ConsumptionScope::AllWithDrop,
                                                          review::ConsumptionKind::All,
                                                          "20",
                                                          {u"中砂"_s}},
                                           ComparisonCase{"beyond the typed deviation",
                                                          review::ConsumptionScope::AllWithDrop,
                                                          review::ConsumptionKind::All,
                                                          "20.5",
                                                          {}},
                                           ComparisonCase{"a deviation that is no number counts 0",
                                                          review::ConsumptionScope::All,
                                                          review::ConsumptionKind::Labour,
                                                          "GCZJ'",
                                                          {u"综合工日"_s}},
                                           ComparisonCase{"labour only",
                                                          review::ConsumptionScope::AllWithDrop,
                                                          review::ConsumptionKind::Labour,
                                                          "0",
                                                          {}}),
                         bidreview::test::NameFromLabel());

TEST(ConsumptionComparison, ReadsTheDeviationFieldAsANumber)
{
    // Surrounding spaces are ignored, and text that is not a number, like a null string, gives 0.
    EXPECT_DOUBLE_EQ(review::MinimumConsumptionDrop(u"15"_s), 15);
    EXPECT_DOUBLE_EQ(review::MinimumConsumptionDrop(u" 2.5 "_s), 2.5);
    EXPECT_DOUBLE_EQ(review::MinimumConsumptionDrop(u"abc"_s), 0);
    EXPECT_DOUBLE_EQ(review::MinimumConsumptionDrop(QString()), 0);
}
