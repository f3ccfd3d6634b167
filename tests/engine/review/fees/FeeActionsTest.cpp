/*
 * Checks the fee review actions: linking a bidder's fee to a control fee by hand, unlinking, the
 * comparison list of differing rows, and the service fee percentage. Link and unlink leave the
 * bidder's difference counters recounted on TBR, so the tests read those counters after each
 * action. The fee helper reads one column of a GF row by its GFID.
 */
#include "review/fees/FeeActions.h"
#include "ParamNames.h"
#include "review/ReviewFixture.h"
#include "review/fees/FeeCounts.h"
#include "review/fees/FeeLists.h"
#include "review/fees/FeeNames.h"
#include "store/RowSet.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::review;
using namespace bidreview::reviewtest;

namespace {

class FeeActions : public ::testing::Test
{
  protected:
    qint64 key(const QString& table, qint64 owner, const QString& name) { return f.key(table, owner, name); }
    QVariant fee(qint64 key, const char* column)
    {
        return f.value(QStringLiteral("GF"), QStringLiteral("GFID"), key, QLatin1String(column));
    }

    ReviewFixture f;
};

// A wrong rate linked by hand is a difference like one matching found.
TEST_F(FeeActions, ManualLinkMarksARateThatDiffers)
{
    const qint64 extra = key(QStringLiteral("GF"), f.ids().negative, QStringLiteral("工程排污费"));
    const qint64 housing = key(QStringLiteral("GF"), f.ids().control, QStringLiteral("住房公积金"));
    // Before the link, the negative bidder counts 1 added fee and 2 errors. Linking its extra
    // 工程排污费 to the control's 住房公积金, whose rate differs, sets DYID and isLowBZ. This turns the
    // addition into an error, giving 3 errors and 0 additions.
    ASSERT_TRUE(LinkFeeItem(f.db(), f.context(), FeePage::Fees, f.ids().negative, extra, housing));
    EXPECT_EQ(fee(extra, "DYID").toLongLong(), housing);
    EXPECT_EQ(fee(extra, "isLowBZ").toInt(), 1);
    EXPECT_EQ(f.tbr(f.ids().negative, QStringLiteral("gfsjErrorCount")).toInt(), 3);
    EXPECT_EQ(f.tbr(f.ids().negative, QStringLiteral("gfsjAddCount")).toInt(), 0);
}

TEST_F(FeeActions, ManualLinkWithNothingSelectedOnOneSideWritesNothing)
{
    const qint64 extra = key(QStringLiteral("GF"), f.ids().negative, QStringLiteral("工程排污费"));
    // A zero key on the control side makes the call return false, and DYID stays 0.
    EXPECT_FALSE(LinkFeeItem(f.db(), f.context(), FeePage::Fees, f.ids().negative, extra, 0));
    EXPECT_EQ(fee(extra, "DYID").toLongLong(), 0);
}

// A tax row's key is a DWGCF row's; a fee of the same number must not lose its link through it.
TEST_F(FeeActions, UnlinkSkipsTaxRows)
{
    const qint64 insurance = key(QStringLiteral("GF"), f.ids().control, QStringLiteral("社会保险费"));
    const qint64 cleanInsurance = key(QStringLiteral("GF"), f.ids().clean, QStringLiteral("社会保险费"));
    // The pair's flag marks a tax row. With it set, the key is not looked up among GF rows,
    // nothing is unlinked, and the clean 社会保险费 keeps its DYID. Without it, one link goes, and the
    // two now unpaired fees count as one added and one lost.
    EXPECT_EQ(UnlinkFeeItems(f.db(), f.context(), FeePage::Fees, f.ids().clean, {{insurance, true}}), 0);
    EXPECT_EQ(fee(cleanInsurance, "DYID").toLongLong(), insurance);
    EXPECT_EQ(UnlinkFeeItems(f.db(), f.context(), FeePage::Fees, f.ids().clean, {{insurance, false}}), 1);
    EXPECT_EQ(fee(cleanInsurance, "DYID").toLongLong(), 0);
    EXPECT_EQ(f.tbr(f.ids().clean, QStringLiteral("gfsjAddCount")).toInt(), 1);
    EXPECT_EQ(f.tbr(f.ids().clean, QStringLiteral("gfsjLostCount")).toInt(), 1);
}

TEST_F(FeeActions, ComparisonListsTheTaxRowWithItsDifference)
{
    // With the last argument true, only the negative bidder's differing rows come back, and the
    // tax row 税金 follows the fees in this order.
    const BoundSql query = FeeComparisonQuery(f.context(), f.ids().negative, {}, true);
    store::RowSet rows = f.db().query(query.sql, query.params);
    QStringList problems;
    for (; !rows.atEnd(); rows.next())
        problems << rows.value(QStringLiteral("XMMC")).toString();
    EXPECT_EQ(problems, (QStringList{QStringLiteral("社会保险费"), QStringLiteral("住房公积金"),
                                     QStringLiteral("税金")}));
}

struct ServiceFeeCase
{
    const char* label;
    double fee;
    double works;
    double percent;
    bool overLimit;
};
BIDREVIEW_PRINT_CASE_LABEL(ServiceFeeCase);

class ServiceFeePercentage : public ::testing::TestWithParam<ServiceFeeCase>
{
};

// The percentage shows whenever there are subcontracted works, also when the fee exceeds them.
TEST_P(ServiceFeePercentage, IsTheFeeOverTheSubcontractedWorks)
{
    ReviewFixture f;
    // The subcontracted works go on the control's 总承包服务费 row and the fee on the negative bidder's
    // row. Worked numbers: 150 / 10000 x 100 = 1.5 is within the limit, 3 / 100 gives 3 and is
    // beyond it, and works of 0 give 0, never over the limit.
    f.db().execute(QStringLiteral("UPDATE QTXM SET FBZJ=?1 WHERE TBRID=?2 AND XMMC='总承包服务费'"),
                   {GetParam().works, f.ids().control});
    f.db().execute(QStringLiteral("UPDATE QTXM SET JE=?1 WHERE TBRID=?2 AND XMMC='总承包服务费'"),
                   {GetParam().fee, f.ids().negative});
    const BoundSql query = ServiceFeeQuery(f.context(), f.ids().negative, {});
    store::RowSet rows = f.db().query(query.sql, query.params);
    ASSERT_EQ(rows.count(), 1);
    EXPECT_DOUBLE_EQ(rows.value(QStringLiteral("BFB")).toDouble(), GetParam().percent);
    EXPECT_EQ(rows.value(QStringLiteral("overLimit")).toBool(), GetParam().overLimit);
    EXPECT_DOUBLE_EQ(ServiceFeePercent(GetParam().fee, GetParam().works), GetParam().percent);
}

INSTANTIATE_TEST_SUITE_P(Review, ServiceFeePercentage,
                         ::testing::Values(ServiceFeeCase{"within the limit", 150, 10000, 1.5, false},
                                           ServiceFeeCase{"above the limit", 3, 100, 3, true},
                                           ServiceFeeCase{"fee larger than the works", 300, 100, 300, true},
                                           ServiceFeeCase{"no subcontracted works", 300, 0, 0, false}),
                         test::NameFromLabel{});

} // namespace
