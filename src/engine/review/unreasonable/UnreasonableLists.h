#pragma once

#include "review/common/BoundSql.h"
#include "review/common/NodeFilter.h"
#include "review/common/ReviewContext.h"
#include "store/RowSet.h"

#include <QString>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}
#include <optional>

namespace bidreview::review {

// 合理性分部分项评审: every non-main bill item of the control price inside the node, by QDID, each with
// T's bill item linked to it inside a division linked to the control item's division (empty bidder
// values when T has none). Columns: QDID, FBID, XMBM, XMMC, JLDW, GCSL, ZHDJ, HJ, XMTZ, XMTZ1 of the
// control item; DYID, TQDID, TXMTZ, TXMTZ1, TXMBM, TXMMC, TJLDW, TGCSL, TZHDJ, THJ, PCJE, BFB, isFS,
// isXGSL, isBHLBJ, isXMTZDiff, TBRID, dwgcid of T's; JZBH ("较正编号..."). With problemsAt ("显示问题
// 清单") only rows whose BFB reaches it. T's table is aliased B, as the re-link dialog expects.
BoundSql UnreasonableBillItemsQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node,
                                    std::optional<double> problemsAt);
// The list of "手动对应清单编号" opened from a row of that grid: the rows of the same control-price
// division that have an item of T.
BoundSql UnreasonableBillItemRelinkQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node,
                                         std::optional<double> problemsAt, qint64 controlDivision);

// 措施项目评审: every non-main quantity-priced measure item of the control price inside the node with
// each of T's measure items linked to it; every column of both sides as "Y.<column>" and "T.<column>"
// and DYXM ("选择项目"). Row key "Y.CSID".
BoundSql UnreasonableMeasureItemsQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node,
                                       std::optional<double> problemsAt);

// The key (CSID) of the bidder's first measure item linked to the control measure item; 0 for none.
qint64 LinkedMeasureItem(store::Database& db, qint64 controlItem, qint64 bidder);

// "范围：" of the material consumption page.
enum class ConsumptionScope { All = 0, Main = 1, MainWithDrop = 2, AllWithDrop = 3 };
// "显示材料类型：": all, 人工 (A), 材料 (B, D), 机械 (C), 设备 (E).
enum class ConsumptionKind { All = 0, Labour = 1, Materials = 2, Machinery = 3, Equipment = 4 };

struct ConsumptionFilter
{
    ConsumptionScope scope = ConsumptionScope::AllWithDrop;
    ConsumptionKind kind = ConsumptionKind::All;
    bool showUnmatched = false;
    QString minimumDrop; // "用量偏差比" as typed: a text that is not a number counts as 0
};

// The number the "用量偏差比" field stands for: 0 for text that is no number.
double MinimumConsumptionDrop(const QString& text);

// The control price's resources inside the node (root: all; single project, unit project: theirs;
// division: its unit project's) with the totals of the last ComputeMaterialConsumptionTotals and the
// bidder's resource linked to them, filtered: every column of the control row, XJBL, "y.yshl",
// "y.tbrhl", and the bidder resource's TCLID and "t.mc", "t.bh", "t.gg", "t.dw", "t.dj". Row key CLID.
BoundSql ConsumptionComparisonQuery(qint64 control, qint64 bidder, const ReviewNode& node,
                                    const ConsumptionFilter& filter);

// The materials page of 不合理报价评审 for the bidder: its consumption totals computed again
// (ComputeMaterialConsumptionTotals), then the rows of ConsumptionComparisonQuery.
store::RowSet LoadConsumptionComparison(store::Database& db, qint64 control, qint64 bidder,
                                        const ReviewNode& node, const ConsumptionFilter& filter);

// The control-price unit project (DWGCID) a unit project or division node stands for; 0 for the
// project and single-project nodes.
qint64 UnitProjectOfNode(store::Database& db, const ReviewNode& node);

} // namespace bidreview::review
