/*
 * Checks that the conclusions command only reads the per-bidder conclusion texts stored in TBR,
 * and that running the review's conclusions stage is what fills them. The fixture's helper runs
 * the command with --json and fails the test on a nonzero exit. The test reads once before the
 * stage and once after, then compares the second read row by row with the database.
 */
#include "CliTestSupport.h"

#include <QJsonObject>

using namespace clitest;

namespace {

class ConclusionsCli : public DemoProjectCli
{
  protected:
    QJsonArray conclusions()
    {
        const CliResult result = run({QStringLiteral("conclusions"), gcid, QStringLiteral("--json")});
        EXPECT_EQ(result.code, 0) << result.err.toStdString();
        return QJsonDocument::fromJson(result.out.toUtf8()).array();
    }
};

TEST_F(ConclusionsCli, PrintsTheStoredTextsWhichTheReviewStageBuilds)
{
    // Nothing is built by reading.
    for (const QJsonValue& bidder : conclusions())
        EXPECT_TRUE(bidder.toObject().value(QStringLiteral("jl_bz")).isNull());

    const CliResult review = run({QStringLiteral("review"), gcid, QStringLiteral("conclusions")});
    ASSERT_EQ(review.code, 0) << review.err.toStdString();
    // Bidders only (IsYSZJ=0), with FBLX neither 1 nor 3, ordered by TBRID, so index i of both
    // arrays must be the same bidder.
    const QJsonArray stored = rows(QStringLiteral(
        "select TBRID, jl_bz, bjfs_jl from TBR where IsYSZJ=0 and FBLX<>3 and FBLX<>1 order by TBRID"));
    const QJsonArray printed = conclusions();
    ASSERT_EQ(printed.size(), stored.size());
    // Keeps the loop from passing on two empty lists.
    ASSERT_FALSE(printed.isEmpty());
    for (int i = 0; i < printed.size(); ++i) {
        const QJsonObject bidder = printed.at(i).toObject();
        for (const char* key : {"TBRID", "TBR", "xgxm_bz", "xgsl_bz", "bjfs_bz", "bkjzf_bz", "gfsj_bz",
                                "qtxm_bz", "zycl_bz", "zyfbfx_bz", "zycsxm_bz", "hlxfbfx_bz", "hlxcsxm_bz",
                                "jl_bz", "bjfs_jl", "FBFXbjfsCount", "CSXMbjfsCount", "bkjzfErrorCount"})
            EXPECT_TRUE(bidder.contains(QLatin1String(key))) << key;
        EXPECT_EQ(bidder.value(QStringLiteral("jl_bz")),
                  stored.at(i).toObject().value(QStringLiteral("jl_bz")));
        EXPECT_EQ(bidder.value(QStringLiteral("bjfs_jl")),
                  stored.at(i).toObject().value(QStringLiteral("bjfs_jl")));
    }
    // Exactly one demo bidder is marked with a negative price, and its conclusion must carry a
    // numbered section whose line breaks are CRLF.
    const QJsonArray negative = rows(QStringLiteral("select jl_bz from TBR where bjfs_jl='有负数报价'"));
    ASSERT_EQ(negative.size(), 1);
    EXPECT_TRUE(negative.at(0)
                    .toObject()
                    .value(QStringLiteral("jl_bz"))
                    .toString()
                    .contains(QStringLiteral("报价负数：\r\n（1）、")));
}

} // namespace
