/*
 * Adapters that bind each preparation step to the parameters it needs from the ReportContext, so
 * every step fits the Preparation signature of the report table. SafetyFeeVariables reads report
 * 12's totals from the TBR row flagged IsYSZJ, turning each of six columns into a named, rounded
 * variable.
 */
#include "reports/ReportPreparations.h"

#include "core/NumberText.h"
#include "reports/ReportDataset.h"
#include "reports/conclusions/BillDifferenceText.h"
#include "reports/conclusions/FeeTaxText.h"
#include "reports/conclusions/QuantityChangeText.h"
#include "reports/conclusions/RebuildConclusions.h"
#include "reports/conclusions/SumNonCompetitiveFees.h"
#include "review/deviation/DeviationTotals.h"
#include "review/negative/NegativePriceText.h"
#include "store/Database.h"
#include "store/RowSet.h"

namespace bidreview::reports {

using review::BuildNegativePriceText;
using review::NegativePriceText;

void PrepareDeviationTotals(store::Database& db, const ReportContext& context)
{
    review::ComputeDeviationTotals(db, context.review.parameters.bidBondCoefficient);
}

void PrepareFeeTaxTexts(store::Database& db, const ReportContext& context)
{
    BuildFeeTaxText(db, context.review.method);
}

void PrepareNegativePriceTexts(store::Database& db, const ReportContext& context)
{
    BuildNegativePriceText(db, context.review.method);
}

void PrepareBillChangeTexts(store::Database& db, const ReportContext& context)
{
    // The two text builders run in sequence, each over every bidder through its default bidder
    // argument.
    BuildQuantityChangeText(db, context.review.method);
    BuildBillDifferenceText(db, context.review);
}

void PrepareSafetyFeeTotals(store::Database& db, const ReportContext& context)
{
    // Receives the same decimals setting that SafetyFeeVariables uses for rounding, so the stored
    // totals and the printed variables agree.
    SumNonCompetitiveFees(db, context.review.parameters.nonCompetitiveFeeTotalDecimals);
}

void PrepareConclusions(store::Database& db, const ReportContext& context)
{
    RebuildConclusions(db, context.review);
}

QVariantMap SafetyFeeVariables(store::Database& db, const ReportContext& context)
{
    // LIMIT 1 takes the first flagged row only. The selected columns are in the same order as
    // names, and the loop below pairs them by index.
    const store::RowSet totals = db.query(
        QStringLiteral("SELECT hjbh, jxsbjc, wmsg, aqsg, lsss, ylgc FROM TBR WHERE IsYSZJ<>0 LIMIT 1"));
    const QStringList names{QStringLiteral("环境保护"), QStringLiteral("大型机械设备检测"),
                            QStringLiteral("文明施工"), QStringLiteral("安全施工"),
                            QStringLiteral("临时设施"), QStringLiteral("优良工程")};
    const int decimals = context.review.parameters.nonCompetitiveFeeTotalDecimals;
    QVariantMap variables;
    for (int i = 0; i < names.size(); ++i) {
        // With no flagged row, every name gets 0. Otherwise column i feeds names[i]; for example,
        // with 0 decimals, 2.5 becomes 3 and -2.5 becomes -3.
        const double total = totals.isEmpty() ? 0 : totals.valueAt(0, totals.columns().at(i)).toDouble();
        variables.insert(names.at(i), core::RoundDecimals(total, decimals));
    }
    return variables;
}

} // namespace bidreview::reports
