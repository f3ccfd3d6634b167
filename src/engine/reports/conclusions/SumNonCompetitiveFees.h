#pragma once

namespace bidreview::store {
class Database;
}

namespace bidreview::reports {

// The non-competitive fee totals of every TBR row, the control price's included: the sums of JE of the
// owner's rate-priced measure items whose name contains "环境保护" (hjbh), "大型机械设备检测" (jxsbjc),
// "文明施工" (wmsg), "安全施工" (aqsg), "临时设施" (lsss) and "优良工程增加费" (ylgc), each rounded to
// `decimals` (文明安全临时环境保护汇总保留位数) by the database's round. Without such rows a total is 0,
// except jxsbjc, which stays empty. One unit of work.
void SumNonCompetitiveFees(store::Database& db, int decimals);

} // namespace bidreview::reports
