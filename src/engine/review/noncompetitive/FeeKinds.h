#pragma once

#include <QString>

namespace bidreview::review {

// 不可竞争费比较类型: how the bidder's rate-priced measure items are held against the control price's.
enum class FeeCompareType {
    ByRate = 0,   // 按费率比较: row by row in the structure
    ByAmount = 1, // 按汇总金额: summed by fee kind over the scope
};

// 不可竞争费比较范围: what the amounts are summed over.
enum class FeeCompareScope {
    WholeProject = 0,  // 整个工程
    SingleProject = 1, // 单项工程
    UnitProject = 2,   // 单位工程
};

// The name a rate-priced measure item is summed under: "文明施工费", "安全施工费" and "临时设施费"
// lose their "费" so they group with the same names written without it. `column` is an SQL
// expression of the name.
QString NormalisedFeeNameSql(const QString& column);

// True for the fee kinds compared by amount: names beginning with "文明施工", "安全施工", "临时设施",
// "环境保护" or "大型机械设备检测", and "优良工程增加费" exactly.
QString IsNonCompetitiveFeeSql(const QString& name);

} // namespace bidreview::review
