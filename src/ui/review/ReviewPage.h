#pragma once

#include <QString>

class QHBoxLayout;
class QPushButton;
class QSplitter;
class QVBoxLayout;
class QWidget;

namespace bidreview::ui {

class GridView;

// A page of a review screen: a row of controls (view filter, action buttons) above its lists.
struct ReviewPage
{
    QWidget* widget = nullptr;
    QHBoxLayout* controls = nullptr;
    QVBoxLayout* body = nullptr;
};
ReviewPage MakeReviewPage(QWidget* parent);

// An action button of a page's control row.
QPushButton* AddPageButton(ReviewPage& page, const QString& caption, const QString& name);

// A list grid of a review page: whole rows, several at once (actions work on the selected rows).
GridView* MakeListGrid(const QString& gridName, QWidget* parent);

// The two lists of a "多项漏项" sub-page side by side: "投标人未对应清单" and "预算价未对应清单".
struct UnmatchedLists
{
    QWidget* widget = nullptr;
    GridView* bidderRows = nullptr;
    GridView* controlRows = nullptr;
};
UnmatchedLists MakeUnmatchedLists(const QString& bidderGridName, const QString& controlGridName,
                                  QWidget* parent);

// The whole "多项漏项" sub-page: "手动关联清单项" over the two lists, the name column stretched. The
// caller connects the button and the grids' layout edits.
struct UnmatchedPage
{
    QWidget* widget = nullptr;
    QPushButton* link = nullptr;
    UnmatchedLists lists;
};
UnmatchedPage MakeUnmatchedPage(const QString& bidderGridName, const QString& controlGridName,
                                QWidget* parent);

// A grid over a details pane in a vertical splitter: until the user drags the splitter, the grid keeps
// `rows` rows in sight and the pane gets what is left (folded away on a short window), or a quarter
// of the height when there is room for both.
void KeepGridRowsInSight(QSplitter& splitter, const GridView& grid, int rows);

} // namespace bidreview::ui
