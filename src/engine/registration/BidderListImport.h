#pragma once

#include "registration/BidderListColumns.h"

#include <QList>

namespace bidreview::store {
class Database;
}

namespace bidreview::registration {

// The most bidders one list registers; a tender never has nearly so many, and a list beyond it is
// refused whole rather than registered in part.
inline constexpr int kMaxBiddersPerList = 10000;

// "从Excel导入": registers one bidder per row of the sheet from `columns.start` on, as "增加投标人"
// does (RegisterBidder: rejection code 3 and a project row per control-price project, so a file can be
// attached), with the price, quality grade and project manager of its row. Rows with a blank name are
// passed over; the header row never counts, even when the boxes were right already. One unit of work:
// a column number outside the sheet, a price that is not a number or more than kMaxBiddersPerList
// bidders raises core::EngineError naming the box, the row or the file, and nothing is written. Returns the
// new TBRIDs in row order.
QList<qint64> ImportBidderList(store::Database& db, const core::SheetCells& sheet,
                               const BidderListColumns& columns);

} // namespace bidreview::registration
