#include "review/ReviewFixture.h"
#include "review/noncompetitive/ShortfallMarks.h"
#include "review/noncompetitive/SummedFeeComparison.h"
#include "store/RowSet.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace bidreview;
using bidreview::reviewtest::ReviewFixture;

namespace {

store::RowSet Sums(ReviewFixture& f, qint64 bidder, review::FeeCompareScope scope, int decimals = 0)
{
    const review::BoundSql query = review::SummedFeeComparisonQuery(f.context(), bidder, scope, decimals);
    return f.db().query(query.sql, query.params);
}

// One summed row as "bidder name=sum|control name=sum|low|missing".
QString RowText(const store::RowSet& rows, int row)
{
    auto value = [&](const QString& column) { return rows.valueAt(row, column).toString(); };
    return value(u"TXMMC"_s) + u'=' + value(u"TJE"_s) + u'|' + value(u"XMMC"_s) + u'=' + value(u"JE"_s) +
           u'|' + value(u"islowbz"_s) + u'|' + value(u"isMissing"_s);
}

QStringList RowTexts(const store::RowSet& rows)
{
    QStringList texts;
    for (int r = 0; r < rows.count(); ++r)
        texts << RowText(rows, r);
    return texts;
}

void SetAmount(ReviewFixture& f, qint64 owner, const QString& name, double amount)
{
    f.db().execute(u"UPDATE FLCS SET JE=?1 WHERE TBRID=?2 AND XMMC=?3"_s, {amount, owner, name});
}

QList<int> Marks(ReviewFixture& f, qint64 bidder)
{
    QList<int> marks;
    for (store::RowSet rows =
             f.db().query(u"SELECT isLowBZ FROM FLCS WHERE TBRID=?1 ORDER BY CSID"_s, {bidder});
         !rows.atEnd(); rows.next())
        marks << rows.value(0).toInt();
    return marks;
}

} // namespace

// 文明施工费 and 文明施工 are one fee kind; 夜间施工增加费 is competitive and never compared; 丙's
// 文明施工费 at 180 falls short of 200.
TEST(NonCompetitiveComparison, SumsByNormalisedNameAndMarksTheShortfall)
{
    ReviewFixture f;
    EXPECT_EQ(RowTexts(Sums(f, f.ids().negative, review::FeeCompareScope::WholeProject)),
              (QStringList{u"临时设施=150|临时设施=150|0|0"_s, u"文明施工=180|文明施工=200|1|0"_s}));
    const store::RowSet unit = Sums(f, f.ids().negative, review::FeeCompareScope::UnitProject);
    ASSERT_EQ(unit.count(), 2);
    EXPECT_EQ(unit.valueAt(1, u"GroupName"_s).toString(), u"综合楼 --> 建筑工程"_s);
    EXPECT_EQ(unit.valueAt(1, u"TBR"_s).toString(), u"投标人丙"_s);
}

// 乙 names its fee 文明施工 and has no 临时设施费 at all: the control price's kind is listed with an
// empty bidder amount and is no shortfall.
TEST(NonCompetitiveComparison, ControlFeeKindTheBidderOmitsIsListedEmpty)
{
    ReviewFixture f;
    EXPECT_EQ(RowTexts(Sums(f, f.ids().changed, review::FeeCompareScope::SingleProject)),
              (QStringList{u"=|临时设施=150|0|1"_s, u"文明施工=200|文明施工=200|0|0"_s}));
}

// Sums are rounded halves to even, as the database rounds: 200.5 is 200 (below 201), and 199.5 and
// 200.5 are both 200 (no shortfall, where rounding halves up would find one).
TEST(NonCompetitiveComparison, RoundsTheSumsHalfToEvenAtZeroDecimals)
{
    ReviewFixture f;
    SetAmount(f, f.ids().control, u"文明施工费"_s, 201);
    SetAmount(f, f.ids().negative, u"文明施工费"_s, 200.5);
    EXPECT_EQ(RowText(Sums(f, f.ids().negative, review::FeeCompareScope::WholeProject), 1),
              u"文明施工=200|文明施工=201|1|0"_s);
    SetAmount(f, f.ids().control, u"文明施工费"_s, 200.5);
    SetAmount(f, f.ids().negative, u"文明施工费"_s, 199.5);
    EXPECT_EQ(RowText(Sums(f, f.ids().negative, review::FeeCompareScope::WholeProject), 1),
              u"文明施工=200|文明施工=200|0|0"_s);
    EXPECT_EQ(RowText(Sums(f, f.ids().negative, review::FeeCompareScope::WholeProject, 1), 1),
              u"文明施工=199.5|文明施工=200.5|1|0"_s);
}

// With the scope 单位工程 a unit project of the bidder that is not linked pairs with nothing.
TEST(NonCompetitiveComparison, UnlinkedUnitProjectPairsWithNothing)
{
    ReviewFixture f;
    f.db().execute(u"UPDATE DWGC SET DYID=0 WHERE TBRID=?1"_s, {f.ids().negative});
    EXPECT_EQ(RowTexts(Sums(f, f.ids().negative, review::FeeCompareScope::UnitProject)),
              (QStringList{u"=|临时设施=150|0|1"_s, u"=|文明施工=200|0|1"_s}));
}

// The structure page marks rates below the partner's, the other pages amounts below it.
TEST(NonCompetitiveMarks, FollowTheCriterionOfThePage)
{
    ReviewFixture f;
    const qint64 bidder = f.ids().negative;
    f.db().execute(u"UPDATE FLCS SET JE=60, isLowBZ=1 WHERE TBRID=?1 AND XMMC='夜间施工增加费'"_s, {bidder});
    review::MarkFeeShortfalls(f.db(), f.context(), bidder, review::ShortfallCriterion::Amount);
    EXPECT_EQ(Marks(f, bidder), (QList<int>{1, 0, 0}));
    review::MarkFeeShortfalls(f.db(), f.context(), bidder, review::ShortfallCriterion::Rate);
    EXPECT_EQ(Marks(f, bidder), (QList<int>{1, 0, 1}));
}

// Clearing and setting the marks are one unit of work: a failure while setting keeps the marks.
TEST(NonCompetitiveMarks, FailureWhileMarkingKeepsTheMarks)
{
    ReviewFixture f;
    const qint64 bidder = f.ids().negative;
    const QList<int> before = Marks(f, bidder);
    ASSERT_EQ(before, (QList<int>{1, 0, 1})) << "matching marks the rates below the partner's";
    f.db().executeScript(u"CREATE TRIGGER fail_mark BEFORE UPDATE OF isLowBZ ON FLCS WHEN NEW.isLowBZ=1 "
                         "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END;"_s);
    EXPECT_ANY_THROW(
        review::MarkFeeShortfalls(f.db(), f.context(), bidder, review::ShortfallCriterion::Amount));
    EXPECT_EQ(Marks(f, bidder), before);
}
