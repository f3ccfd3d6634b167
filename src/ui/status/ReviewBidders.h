#pragma once

#include <QString>

class QPlainTextEdit;

namespace bidreview::store {
class DataModule;
class Database;
} // namespace bidreview::store

namespace bidreview::ui {

class GridView;

// Fills a review screen's bidder list for the stage: the bidders the stage shows under the project's
// evaluation method, each with its reject tick (fjtb) and "设为废标" (setfb), TBRID in the row
// marker, numbered in column 0. The selected row stays selected when it still exists; with a memo, the
// selected bidder's reasons are shown in it.
void LoadReviewBidders(GridView& grid, store::DataModule& data, int stageCode,
                       QPlainTextEdit* memo = nullptr);

// Puts the reasons of the row's bidder into the memo; a row without a bidder leaves the memo alone.
void ShowRejectionReasons(GridView& grid, store::Database& db, int row, QPlainTextEdit& memo);

// Writes the text as the reasons of the selected row's bidder; false when no bidder row is selected.
bool SaveRejectionReasons(GridView& grid, store::Database& db, const QString& text);

} // namespace bidreview::ui
