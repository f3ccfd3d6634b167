/*
 * Helpers for a review screen's bidder grid. LoadReviewBidders refills the grid from the stage
 * query and restores the earlier row position. ShowRejectionReasons and SaveRejectionReasons read
 * and write the reasons of the bidder whose id the row marker holds. BidderOfRow turns a row into
 * that id and uses 0 for "no bidder".
 */
#include "status/ReviewBidders.h"

#include "grid/GridFill.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "review/status/BidderSets.h"
#include "review/status/RejectionReasons.h"
#include "store/DataModule.h"
#include "store/RowSet.h"

#include <QPlainTextEdit>

namespace bidreview::ui {

namespace {

// The bidder held in the row's marker; 0 for a row without one (empty and header rows).
qint64 BidderOfRow(const GridView& grid, int row)
{
    // Covers -1, meaning no current row, as well as rows beyond the end.
    if (row < 0 || row >= grid.gridModel()->rowCount())
        return 0;
    const RowMarker* sign = grid.gridModel()->rowSign(row);
    return sign && !sign->isHeader() ? sign->keyValue() : 0;
}

} // namespace

void LoadReviewBidders(GridView& grid, store::DataModule& data, int stageCode, QPlainTextEdit* memo)
{
    // Taken before FillGrid replaces the rows, so the same position can be selected again.
    const int selected = grid.currentRow();
    const store::RowSet rows =
        review::QueryReviewBidders(data.project(), stageCode, data.parameters().evaluationMethod);
    FillOptions options;
    options.numberColumn = 0;
    FillGrid(grid, rows, options);
    // Compared with the data rows only. For example, if row 5 was selected and only 3 bidders
    // remain, nothing is reselected.
    if (selected >= 0 && selected < grid.gridModel()->dataRowCount())
        grid.selectGridRow(selected);
    if (memo)
        ShowRejectionReasons(grid, data.project(), grid.currentRow(), *memo);
}

void ShowRejectionReasons(GridView& grid, store::Database& db, int row, QPlainTextEdit& memo)
{
    const qint64 bidder = BidderOfRow(grid, row);
    // A row without a bidder leaves the earlier text in the memo.
    if (bidder != 0)
        memo.setPlainText(review::RejectionReasons(db, bidder));
}

bool SaveRejectionReasons(GridView& grid, store::Database& db, const QString& text)
{
    const qint64 bidder = BidderOfRow(grid, grid.currentRow());
    // Without a bidder row nothing is written.
    if (bidder == 0)
        return false;
    review::SaveRejectionReasons(db, bidder, text);
    return true;
}

} // namespace bidreview::ui
