#pragma once

#include "review/common/BoundSql.h"
#include "review/common/NodeFilter.h"
#include "review/common/ReviewContext.h"

#include <QtGlobal>
#include <optional>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// Which control-price items a price-level list shows: the main ones (主要项目清单评审) or the others
// (合理性评审). Both lists are otherwise the same statement.
enum class ItemSet { Main, NotMain };

// The control price's bill items of the set inside the node with T's linked items, as described for
// MainBillItemsQuery (also XMTZ1, TXMTZ1 and dwgcid); with relinkDivision only the rows of that
// control-price division that have an item of T.
BoundSql BillItemComparisonQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node,
                                 ItemSet set, std::optional<double> problemsAt,
                                 std::optional<qint64> relinkDivision);

// The control price's quantity-priced measure items of the set inside the node with T's linked items,
// as described for MainMeasureItemsQuery.
BoundSql MeasureItemComparisonQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node,
                                    ItemSet set, std::optional<double> problemsAt);

// 主要项目清单评审: every main bill item of the control price inside the node, by QDID, each with
// T's bill item linked to it inside a division linked to the control item's division (a main item T
// did not price stays listed with empty bidder values; two items of T on it give two rows). Columns:
// QDID, FBID, XMBM, XMMC, JLDW, GCSL, ZHDJ, HJ, XMTZ of the control item; DYID, TQDID, TXMTZ, TXMBM,
// TXMMC, TJLDW, TGCSL, TZHDJ, THJ, PCJE, BFB, isFS, isXGSL, isBHLBJ, isXMTZDiff, TBRID of T's; JZBH
// ("较正编号..."). With problemsAt ("显示问题清单") only rows whose BFB reaches it. The bidder's table
// is aliased B, as the re-link dialog expects.
BoundSql MainBillItemsQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node,
                            std::optional<double> problemsAt);

// The list of "手动对应清单编号" opened from a row of that grid: the rows of the same control-price
// division (controlDivision) that have an item of T.
BoundSql MainBillItemRelinkQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node,
                                 std::optional<double> problemsAt, qint64 controlDivision);

// The unit price and quantity of a control-price bill item, as the re-link dialog needs them for the
// row it is opened from; zeros when there is no such item.
struct ControlItemValues
{
    double price = 0;
    double quantity = 0;
};
ControlItemValues ControlBillItemValues(store::Database& db, qint64 controlItem);

// 主要措施项目评审: every main quantity-priced measure item (DECS) of the control price inside the
// node with each of T's measure items linked to it (one row per item of T; empty bidder values when
// there is none, also when no bidder is given). Every column of both sides, named "Y.<column>" and
// "T.<column>", and DYXM ("选择项目"). With problemsAt only rows whose T.BFB reaches it. Row key
// "Y.CSID"; ordered by it.
BoundSql MainMeasureItemsQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node,
                               std::optional<double> problemsAt);

} // namespace bidreview::review
