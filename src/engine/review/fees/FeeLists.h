#pragma once

#include "review/common/BoundSql.h"
#include "review/common/NodeFilter.h"
#include "review/common/ReviewContext.h"

#include <QtGlobal>

namespace bidreview::review {

// The two pages of 其它评审 that compare, link and unlink row by row.
enum class FeePage {
    Fees,       // 规费费率与税金: GF (key GFID) plus the "税金" rows of DWGCF
    OtherItems, // 其他项目清单: QTXM (key QTID) without "总承包服务费"
};

// Sub-page "项目比对" of page 1: one row per control-price fee A inside the node with T's fee B linked
// to it in a linked unit project (empty when none): GFID, XH, XMMC, FL, JE, JSBF, DWGCID of A; TGFID,
// TXH, TXMMC, TFL, TJE, TJSBF, DYID, isLowBZ of B; isTax 0. Then one row per control-price "税金" row
// with T's "税金" row of the linked unit project: GFID = the DWGCF row's ID, TGFID, DYID 0,
// isLowBZ = rates differ, isTax 1. problemsOnly keeps rows with isLowBZ or without a bidder row.
// The row key is (GFID, isTax): a fee and a tax row may share the number.
BoundSql FeeComparisonQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node,
                            bool problemsOnly);

// Sub-page "项目比对" of page 2, the same on QTXM without "总承包服务费" and without tax rows:
// QTID, XH, XMMC, JE, LX, DWGCID; TQTID, TXH, TXMMC, TJE, TLX, DYID, isLowBZ; isTax 0.
BoundSql OtherItemComparisonQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node,
                                  bool problemsOnly);

// Page 3, "总承包服务费": the page 2 columns for the control price's service fee rows plus FBZJ and
// BFB (ServiceFeePercent of TJE and FBZJ) and overLimit (BFB > kServiceFeeLimitPercent).
BoundSql ServiceFeeQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node);

// Sub-page "项目多项漏项": "投标人未对应清单" (T's rows without counterpart inside the node through T's
// structure) and "预算价未对应清单" (control-price rows inside the node no row of T is linked to);
// every column, by key. Page 2 leaves out "总承包服务费"; tax rows are never listed.
BoundSql UnmatchedBidderFeesQuery(FeePage page, const ReviewContext& context, qint64 bidder,
                                  const ReviewNode& node);
BoundSql UnmatchedControlFeesQuery(FeePage page, const ReviewContext& context, qint64 bidder,
                                   const ReviewNode& node);

} // namespace bidreview::review
