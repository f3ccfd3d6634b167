#pragma once

#include "review/common/BoundSql.h"
#include "review/common/NodeFilter.h"

#include <QtGlobal>

namespace bidreview::review {

// The lists of the screen "算术性修正". Every row carries its key first, its stated and corrected
// amounts, the difference CE (stated - corrected) and isDiff (they differ: the stated amount is drawn
// in red).
enum class CorrectionList {
    BillItems,        // "算术修正": T's bill items under the node
    SingleProjects,   // "工程项目造价汇总": T's single projects
    UnitProjects,     // "单项工程费汇总": T's unit projects of the node's single project, by link
    FeeSummary,       // "单位工程费汇总": T's unit-project fee summary rows under the node
    Bidders,          // "修正结论": every bidder (lowest-price method: in review or from this stage on)
    LabourAdjustment, // "人工费价差": T's labour-cost adjustment rows under the node (no amounts compared)
};

struct CorrectionListRequest
{
    CorrectionList list = CorrectionList::BillItems;
    qint64 bidder = 0;
    ReviewNode node;
    bool problemsOnly = false; // bill items: "显示问题清单"
    int method = 0;            // bidders: the evaluation method
};

BoundSql CorrectionListQuery(const CorrectionListRequest& request);

} // namespace bidreview::review
