#pragma once

#include <QVariantMap>

namespace bidreview::store {
class Database;
}

namespace bidreview::reports {

struct ReportContext;

// What printing a report first brings up to date, one function per kind of preparation, so that a table
// is never printed from stale or missing totals.

// Reports 2 and 3: the bidders' deviation totals (XMCSPCJE, QTPCJE, BZJPCJE).
void PrepareDeviationTotals(store::Database& db, const ReportContext& context);
// Report 8: the fee and tax conclusions of every bidder of the batch.
void PrepareFeeTaxTexts(store::Database& db, const ReportContext& context);
// Report 10: the negative-price conclusions (bjfs_bz, bjfs_jl and the counts) of every bidder.
void PrepareNegativePriceTexts(store::Database& db, const ReportContext& context);
// Report 11: the quantity-change and bill-difference conclusions of every bidder.
void PrepareBillChangeTexts(store::Database& db, const ReportContext& context);
// Report 12: the non-competitive fee totals of every TBR row.
void PrepareSafetyFeeTotals(store::Database& db, const ReportContext& context);
// Report 13: every conclusion text of the method, joined into jl_bz.
void PrepareConclusions(store::Database& db, const ReportContext& context);

// Report 12's variables from the control price's totals, each rounded (half away from zero) to the
// project's 文明安全临时环境保护汇总保留位数; an empty total counts as 0.
QVariantMap SafetyFeeVariables(store::Database& db, const ReportContext& context);

} // namespace bidreview::reports
