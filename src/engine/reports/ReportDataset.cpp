/*
 * Maps each report number to three function pointers: a preparation that writes derived data into
 * the database, a row query, and a variables builder. It assembles a ReportDataset from them.
 * ReportDatasetOf runs the preparation and then CurrentReportDataset, which skips it. Both add BZ
 * and GCMC to whatever variables the report builds.
 */
#include "reports/ReportDataset.h"

#include "core/EngineError.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportPreparations.h"
#include "reports/datasets/BidderReportRows.h"
#include "reports/datasets/UnreasonableItemRows.h"
#include "store/DataModule.h"

#include <array>

namespace bidreview::reports {

namespace {

using Preparation = void (*)(store::Database&, const ReportContext&);
using Rows = store::RowSet (*)(store::Database&, const ReportContext&);
using Variables = QVariantMap (*)(store::Database&, const ReportContext&);

// Used by reports whose rows read only data already stored, with no totals or texts to rebuild
// first.
void NoPreparation(store::Database&, const ReportContext&) {}
QVariantMap NoVariables(store::Database&, const ReportContext&)
{
    return {};
}

struct Definition
{
    Preparation prepare;
    Rows rows;
    // Defaults to NoVariables so that, in the table, only report 12 names a builder of its own.
    Variables variables = NoVariables;
};

// By report number - 1.
const std::array<Definition, kReportCount> kDefinitions{{
    {NoPreparation, CostDeviationRows},
    {PrepareDeviationTotals, RiskBondRows},
    {PrepareDeviationTotals, UnreasonableDeviationRows},
    {NoPreparation, UnreasonableItemRows},
    {NoPreparation, VoidBidRows},
    {NoPreparation, PriceConsistencyRows},
    {NoPreparation, NonCompetitiveFeeRows},
    {PrepareFeeTaxTexts, FeeTaxRows},
    {NoPreparation, ProvisionalSumRows},
    {PrepareNegativePriceTexts, NegativePriceRows},
    {PrepareBillChangeTexts, BillChangeRows},
    {PrepareSafetyFeeTotals, BatchBidderRows, SafetyFeeVariables},
    {PrepareConclusions, BatchBidderRows},
}};

const Definition& DefinitionOf(int number)
{
    // Checked before at(), so an out-of-range number raises EngineError with a user-facing message
    // rather than std::out_of_range; 0 and 14 both throw.
    if (number < 1 || number > kReportCount)
        throw core::EngineError(QStringLiteral("没有编号为 %1 的报表。").arg(number));
    return kDefinitions.at(size_t(number - 1));
}

} // namespace

ReportContext ReportContextOf(const store::DataModule& data, const core::SysConfig& settings)
{
    return {review::ReviewContextOf(data, settings), data.projectName()};
}

ReportDataset CurrentReportDataset(store::Database& db, const ReportContext& context, int number)
{
    const Definition& definition = DefinitionOf(number);
    // Rows are selected before the variables are built, both after any preparation the caller ran.
    ReportDataset dataset{definition.rows(db, context), definition.variables(db, context)};
    // BZ (always empty) and GCMC are inserted after the report's own variables, so they replace
    // any same-named keys the builder returned.
    dataset.variables.insert(QStringLiteral("BZ"), QString());
    dataset.variables.insert(QStringLiteral("GCMC"), context.projectName);
    return dataset;
}

ReportDataset ReportDatasetOf(store::Database& db, const ReportContext& context, int number)
{
    // The preparation must run first, because the rows read the totals and texts it writes; the
    // number is validated here before anything touches the database.
    DefinitionOf(number).prepare(db, context);
    return CurrentReportDataset(db, context, number);
}

} // namespace bidreview::reports
