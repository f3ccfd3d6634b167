/*
 * Checks CorrectBids on CorrectionFixture: arithmetic correction of bill items, recalculated fees,
 * rounding of summaries to the stated decimals, the equipment fee, the error counters, rollback
 * and cancellation, and redo. Also checks CheckSummaryConsistency and fee formula evaluation. Most
 * tests run a full correction, then read the corrected XZJE columns and the TBR counters back with
 * SQL.
 */
#include "review/correction/CorrectBids.h"
#include "CorrectionFixture.h"
#include "ParamNames.h"
#include "core/EngineError.h"
#include "review/correction/FeeFormula.h"
#include "review/correction/SummaryConsistency.h"

#include <gtest/gtest.h>

#include <array>

using namespace bidreview;
using namespace bidreview::correctiontest;
using namespace Qt::Literals::StringLiterals;

namespace {

// Counter columns in the order of AmountCase::counts.
const char* const kCounts[] = {"ssxxzErrorCount", "gcxmErrorCount", "dxgcfErrorCount", "dwgcfErrorCount"};

struct AmountCase
{
    const char* label;
    // Whether stateCents runs, which gives the stated summaries two decimals.
    bool cents;
    bool recalculateAll;
    double rateMeasure; // XZJE of the 15 % measure
    double fee;         // XZJE of 社会保险费
    double tax;         // XZJE of the row 税金
    double unitTotal;   // XZJE of 建筑工程
    double bidderTotal; // XZJE of the bidder
    std::array<int, 4> counts;
};
BIDREVIEW_PRINT_CASE_LABEL(AmountCase);

class CorrectedAmounts : public ::testing::TestWithParam<AmountCase>
{
};

TEST_P(CorrectedAmounts, FollowTheRoundingOfTheStatedSummaries)
{
    const AmountCase& c = GetParam();
    CorrectionFixture f;
    if (c.cents)
        f.stateCents();
    f.settings.recalculateAll = c.recalculateAll;
    // Both bidders are corrected, and the run returns how many were.
    ASSERT_EQ(f.correct(), 2);

    // The bill item stated as 0.37 is 3 x 0.125.
    EXPECT_DOUBLE_EQ(f.value(u"SELECT XZJE FROM FBFX WHERE HJ=0.37"_s).toDouble(), 0.38);
    EXPECT_DOUBLE_EQ(f.value(u"SELECT XZJE FROM FLCS"_s).toDouble(), c.rateMeasure);
    EXPECT_DOUBLE_EQ(f.value(u"SELECT XZJE FROM GF"_s).toDouble(), c.fee);
    EXPECT_DOUBLE_EQ(f.summary(f.building, u"税金"_s), c.tax);
    EXPECT_DOUBLE_EQ(f.summary(f.building, u"合计"_s), c.unitTotal);
    EXPECT_DOUBLE_EQ(f.value(u"SELECT XZJE FROM DWGC WHERE DWGCID=?1"_s, {f.building}).toDouble(),
                     c.unitTotal);
    EXPECT_DOUBLE_EQ(f.tbr(f.miscounted, u"XZJE"_s).toDouble(), c.bidderTotal);
    // In whole units the corrected 1388.38 rounds back to the stated 1388, so only the bill item
    // counts. With cents and stated fees, rows 1 and 6 differ (1000.37 against 1000.38, 1388.37
    // against 1388.38). Recalculating adds the measure, fee and tax rows, so five rows differ and
    // the unit totals 1000.38 + 200.06 + 30 + 43.06 + 114.62 = 1388.12.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(f.tbr(f.miscounted, QLatin1String(kCounts[i])).toInt(), c.counts[i]) << kCounts[i];
    // The decimals come from the stated summaries and are also saved in Config under this name.
    EXPECT_EQ(f.params.correctionDecimals, c.cents ? 2 : 0);
    EXPECT_EQ(f.value(u"SELECT value FROM Config WHERE mc='算术性修正保留小数位'"_s).toInt(),
              c.cents ? 2 : 0);
}

// 3 x 0.125 = 0.375 is corrected to 0.38 and counted in every case. Recomputed, the 15 % measure is
// 0.15 x 1000.38; the fee is 3.5 % of the stated rows 1 to 3: 1230 x 0.035 = 43.05, or 43.06295 with
// cents; the tax 9 % of 1000.38 + 200.06 + 30 + 43.06 = 114.615, a half rounded away from zero.
INSTANTIATE_TEST_SUITE_P(
    Correction, CorrectedAmounts,
    ::testing::Values(
        AmountCase{"whole units with the stated fees", false, false, 150, 43, 115, 1388, 1488, {1, 0, 0, 0}},
        AmountCase{
            "whole units with the fees recalculated", false, true, 150.06, 43, 115, 1388, 1488, {1, 0, 0, 0}},
        AmountCase{"cents with the stated fees", true, false, 150, 43, 115, 1388.38, 1488.38, {1, 1, 1, 2}},
        AmountCase{"cents with the fees recalculated",
                   true,
                   true,
                   150.06,
                   43.06,
                   114.62,
                   1388.12,
                   1488.12,
                   {1, 1, 1, 5}}),
    test::NameFromLabel{});

struct EquipmentCase
{
    const char* label;
    bool check;
    const char* code;
    double unitTotal;   // XZJE of 安装工程 and of its row in the single project's summary
    double singleTotal; // XZJE of 综合楼
};
BIDREVIEW_PRINT_CASE_LABEL(EquipmentCase);

class EquipmentFee : public ::testing::TestWithParam<EquipmentCase>
{
};

// The fee is Round(2 x Round(150.125, 2), 2) by the database, halves to even: 2 x 150.12 = 300.24.
TEST_P(EquipmentFee, EntersTheSingleProjectAndOnlyLongCodedUnitProjects)
{
    const EquipmentCase& c = GetParam();
    CorrectionFixture f;
    f.stateCents();
    f.settings.checkEquipmentFee = c.check;
    f.addEquipment(QString::fromLatin1(c.code));
    f.correct();
    // Only a checked, 15-character code puts the fee into the unit: 100 + 300.24 = 400.24. The
    // single project is 1388.38 + 400.24 = 1788.62 in every case, so the fee enters it even when
    // the unit leaves it out.
    EXPECT_DOUBLE_EQ(f.value(u"SELECT XZJE FROM DWGC WHERE DWGCID=?1"_s, {f.installation}).toDouble(),
                     c.unitTotal);
    EXPECT_DOUBLE_EQ(
        f.value(u"SELECT XZJE FROM DXGCF WHERE XH='2' AND TBRID=?1"_s, {f.miscounted}).toDouble(),
        c.unitTotal);
    EXPECT_DOUBLE_EQ(f.value(u"SELECT XZJE FROM GCXM WHERE TBRID=?1"_s, {f.miscounted}).toDouble(),
                     c.singleTotal);
}

INSTANTIATE_TEST_SUITE_P(
    Correction, EquipmentFee,
    ::testing::Values(EquipmentCase{"check off with a long code", false, "040100000000001", 100, 1788.62},
                      EquipmentCase{"check on with a short code", true, "E001", 100, 1788.62},
                      EquipmentCase{"check on with a long code", true, "040100000000001", 400.24, 1788.62}),
    test::NameFromLabel{});

TEST(CorrectBids, LeavesAConsistentBidderAsStatedWithNoFindings)
{
    CorrectionFixture f;
    // Nonzero counters set in advance must be reset by the correction.
    f.db().execute(
        u"UPDATE TBR SET ssxxzErrorCount=7, gcxmErrorCount=7, dxgcfErrorCount=7, dwgcfErrorCount=7"_s);
    // Passing a bidder id corrects only that bidder.
    f.correct(f.consistent);
    EXPECT_EQ(f.tbr(f.consistent, u"isxz"_s).toInt(), 1);
    for (const char* count : kCounts)
        EXPECT_EQ(f.tbr(f.consistent, QLatin1String(count)).toInt(), 0) << count;
    EXPECT_EQ(
        f.value(u"SELECT count(*) FROM FBFX WHERE TBRID=?1 AND XZJE IS NOT HJ"_s, {f.consistent}).toInt(), 0);
    EXPECT_EQ(f.value(u"SELECT count(*) FROM DWGCF WHERE TBRID=?1 AND (XZJE IS NOT JE OR isSum<>0)"_s,
                      {f.consistent})
                  .toInt(),
              0);
    EXPECT_DOUBLE_EQ(f.tbr(f.consistent, u"XZJE"_s).toDouble(), 1000);
    EXPECT_EQ(f.tbr(f.miscounted, u"isxz"_s).toInt(), 0) << "only the bidder asked for";
}

// A bidder never corrected has no corrected unit totals: the single project is checked against the
// stated ones, and 1388 + 100 agrees with 1488.
TEST(CorrectBids, SummaryCheckComparesSingleProjectsWithStatedUnitTotals)
{
    CorrectionFixture f;
    // Runs before any correction, so no corrected unit totals exist yet.
    review::CheckSummaryConsistency(f.db(), f.miscounted);
    review::CheckSummaryConsistency(f.db(), f.consistent);
    EXPECT_EQ(f.value(u"SELECT count(*) FROM GCXM WHERE isSum<>0"_s).toInt(), 0);
    // 1390 + 100 no longer matches 1488, so the single project is flagged.
    f.db().execute(u"UPDATE DWGC SET GCZJ=1390 WHERE DWGCID=?1"_s, {f.building});
    review::CheckSummaryConsistency(f.db(), f.miscounted);
    EXPECT_EQ(f.value(u"SELECT isSum FROM GCXM WHERE TBRID=?1"_s, {f.miscounted}).toInt(), 1);
}

TEST(CorrectBids, AFailingBidderIsRolledBackAndStopsTheRun)
{
    CorrectionFixture f;
    // The trigger makes the consistent bidder's update of GCMS fail partway through its
    // correction.
    f.db().executeScript(
        QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF XZJE ON GCMS WHEN NEW.TBRID=%1 "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END;")
            .arg(f.consistent));
    EXPECT_THROW(f.correct(), core::EngineError);
    // The miscounted bidder is corrected first and stays committed. All of the consistent bidder's
    // writes are undone, down to its FBFX and DWGCF rows.
    EXPECT_EQ(f.tbr(f.miscounted, u"isxz"_s).toInt(), 1) << "the bidder before is kept";
    EXPECT_EQ(f.tbr(f.consistent, u"isxz"_s).toInt(), 0);
    EXPECT_TRUE(f.value(u"SELECT XZJE FROM FBFX WHERE TBRID=?1"_s, {f.consistent}).isNull());
    EXPECT_TRUE(f.value(u"SELECT XZJE FROM DWGCF WHERE TBRID=?1"_s, {f.consistent}).isNull());
}

TEST(CorrectBids, CancelStopsBetweenBidders)
{
    CorrectionFixture f;
    // Cancels after one progress step: the first bidder completes and the second never starts.
    f.prompter().cancelAfterSteps(1);
    EXPECT_THROW(f.correct(), core::OperationCancelled);
    EXPECT_EQ(f.tbr(f.miscounted, u"isxz"_s).toInt(), 1);
    EXPECT_EQ(f.tbr(f.consistent, u"isxz"_s).toInt(), 0);
    EXPECT_EQ(f.prompter().progressScopes(), QStringList{QString::fromUtf16(review::kCorrectionCaption)});
}

TEST(CorrectBids, CorrectsABidderOnceUntilRedone)
{
    CorrectionFixture f;
    f.correct();
    f.db().execute(u"UPDATE TBR SET XZJE=1 WHERE TBRID=?1"_s, {f.miscounted});
    // isxz marks a corrected bidder, so a second run skips both bidders and returns 0.
    EXPECT_EQ(f.correct(), 0);
    EXPECT_DOUBLE_EQ(f.tbr(f.miscounted, u"XZJE"_s).toDouble(), 1) << "a hand edit survives";
    // RedoCorrection corrects both bidders again, overwriting the hand edit with 1488.
    EXPECT_EQ(review::RedoCorrection(f.db(), f.settings, f.params, f.prompter()), 2);
    EXPECT_DOUBLE_EQ(f.tbr(f.miscounted, u"XZJE"_s).toDouble(), 1488);
}

TEST(FeeFormula, RowNumbersAreRowVariablesAndTheRateIsFL)
{
    review::FeeVariables variables;
    variables.set(u"x12"_s, 100);
    EXPECT_EQ(review::FeeFormulaText(u"[12]*费率"_s), u"(x12)*FL"_s);
    // The rate is taken as a percent: 100 x 5 % = 5.
    EXPECT_EQ(review::EvaluateFeeFormula(u"[12]*费率"_s, 5, variables), 5.0);
    // A row that was never set makes the evaluation return no value.
    EXPECT_EQ(review::EvaluateFeeFormula(u"[13]*费率"_s, 5, variables), std::nullopt) << "no such row";
}

} // namespace
