#pragma once

#include "store/RowSet.h"

namespace bidreview::store {
class Database;
}

namespace bidreview::reports {

struct ReportContext;

// The rows of the reports that list the bidders of BatchBidderFilter, every TBR column plus the
// columns the report adds, by TBRID unless said otherwise.

// 1 造价偏差: YSZJ (the control price), PCJE = YSZJ - GCZJ, BFB = PCJE / YSZJ in percent (2 places).
store::RowSet CostDeviationRows(store::Database& db, const ReportContext& context);
// 2 风险保证金: by GCZJ.
store::RowSet RiskBondRows(store::Database& db, const ReportContext& context);
// 3 不合理报价偏差: BFB = XMCSPCJE / control price in percent (2 places).
store::RowSet UnreasonableDeviationRows(store::Database& db, const ReportContext& context);
// 5 废标原因报表: the void bids (FBLX 2), by GCZJ.
store::RowSet VoidBidRows(store::Database& db, const ReportContext& context);
// 6 报价一致性: jl "报价不一致" for a bidder rejected by the arithmetic correction (code 7).
store::RowSet PriceConsistencyRows(store::Database& db, const ReportContext& context);
// 7 不可竞争费: jl "不符合" for code 12, else "符合".
store::RowSet NonCompetitiveFeeRows(store::Database& db, const ReportContext& context);
// 8 规费费率、税率: jl "不符合" for code 14, else "符合".
store::RowSet FeeTaxRows(store::Database& db, const ReportContext& context);
// 9 暂列金额、甲供材料费、预留金: jl "不符合" for code 13, else "符合".
store::RowSet ProvisionalSumRows(store::Database& db, const ReportContext& context);
// 10 报价负数: jl "有" when a bill item or quantity-priced measure item is marked negative (isFS, the
// rule bjfs_jl follows), else "无".
store::RowSet NegativePriceRows(store::Database& db, const ReportContext& context);
// 11 修改分部分项工程量清单项目或数量: jl "有" when a bill item's quantity was changed, else "无".
store::RowSet BillChangeRows(store::Database& db, const ReportContext& context);
// 12 and 13: the bidder rows as they are.
store::RowSet BatchBidderRows(store::Database& db, const ReportContext& context);

} // namespace bidreview::reports
