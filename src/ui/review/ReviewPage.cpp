/*
 * Builds the standard parts of the review screens: a page with a button row above its body, grids
 * that select whole rows, and an unmatched page holding two single-selection grids side by side
 * under a link button. KeepGridRowsInSight installs a filter on a two-pane splitter that, on every
 * resize until the user drags the handle, gives the lower pane a quarter of the height, or less,
 * or none, so that the requested number of grid rows stays visible.
 */
#include "review/ReviewPage.h"

#include "grid/GridView.h"
#include "grid/ScreenLayouts.h"
#include "shell/NamedButton.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

// The content is reparented into the group box, so grids made without a parent end up owned by it.
QWidget* Titled(const QString& title, QWidget* content, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 4, 4, 4);
    content->setParent(group);
    layout->addWidget(content);
    return group;
}

} // namespace

ReviewPage MakeReviewPage(QWidget* parent)
{
    ReviewPage page;
    page.widget = new QWidget(parent);
    page.body = new QVBoxLayout(page.widget);
    // The tab's own frame is the border below: every line of height goes to the lists.
    page.body->setContentsMargins(4, 4, 4, 0);
    // Added to the body first, so the buttons sit above whatever the caller adds to the body
    // afterwards.
    page.controls = new QHBoxLayout;
    page.body->addLayout(page.controls);
    return page;
}

QPushButton* AddPageButton(ReviewPage& page, const QString& caption, const QString& name)
{
    QPushButton* button = NamedButton(caption, name, page.widget);
    page.controls->addWidget(button);
    return button;
}

GridView* MakeListGrid(const QString& gridName, QWidget* parent)
{
    auto* grid = new GridView(gridName, parent);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return grid;
}

UnmatchedLists MakeUnmatchedLists(const QString& bidderGridName, const QString& controlGridName,
                                  QWidget* parent)
{
    UnmatchedLists lists;
    auto* splitter = new QSplitter(Qt::Horizontal, parent);
    splitter->setChildrenCollapsible(false);
    lists.widget = splitter;
    // Made without a parent; Titled then reparents each grid into its group box.
    lists.bidderRows = MakeListGrid(bidderGridName, nullptr);
    lists.controlRows = MakeListGrid(controlGridName, nullptr);
    // One row on each side is linked by hand: a single selection says which.
    lists.bidderRows->setSelectionMode(QAbstractItemView::SingleSelection);
    lists.controlRows->setSelectionMode(QAbstractItemView::SingleSelection);
    splitter->addWidget(Titled(u"投标人未对应清单"_s, lists.bidderRows, splitter));
    splitter->addWidget(Titled(u"预算价未对应清单"_s, lists.controlRows, splitter));
    return lists;
}

UnmatchedPage MakeUnmatchedPage(const QString& bidderGridName, const QString& controlGridName,
                                QWidget* parent)
{
    ReviewPage page = MakeReviewPage(parent);
    UnmatchedPage unmatched;
    unmatched.widget = page.widget;
    unmatched.link = AddPageButton(page, u"手动关联清单项"_s, u"btnLink"_s);
    // The stretch after the button keeps it at the left of the row.
    page.controls->addStretch(1);
    unmatched.lists = MakeUnmatchedLists(bidderGridName, controlGridName, page.widget);
    page.body->addWidget(unmatched.lists.widget, 1);
    for (GridView* grid : {unmatched.lists.bidderRows, unmatched.lists.controlRows})
        grid->setStretchField(u"XMMC"_s);
    return unmatched;
}

} // namespace bidreview::ui

namespace bidreview::ui {

namespace {

// Sizes the splitter on each of its resizes, until the user takes over.
class RowsInSightFilter final : public QObject
{
  public:
    // Parented to the splitter, so the filter is deleted together with it.
    RowsInSightFilter(QSplitter& splitter, const GridView& grid, int rows)
        : QObject(&splitter), m_splitter(splitter), m_grid(grid), m_rows(rows)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_splitter && event->type() == QEvent::Resize && !IsUserSized(m_splitter))
            fit();
        // Returns false so the splitter still handles the resize itself.
        return false;
    }

  private:
    void fit()
    {
        // For example with a header of 24, frames of 2, a scroll bar of 16 and 10 rows of 20, the
        // grid needs 242. With a total of 600 and a least of 80 the details pane gets 150, leaving
        // 450. With a total of 300 it would get 80, leaving only 220, and since 300 − 242 = 58 is
        // below 80 it gets 0.
        const int total = m_splitter.height() - m_splitter.handleWidth();
        const int grid = m_grid.horizontalHeader()->sizeHint().height() + 2 * m_grid.frameWidth() +
                         m_grid.horizontalScrollBar()->sizeHint().height() +
                         m_rows * m_grid.verticalHeader()->defaultSectionSize();
        const QWidget* pane = m_splitter.widget(1);
        const int least = pane->minimumSizeHint().height();
        int details = std::max(total / 4, least);
        if (total - details < grid)
            details = total - grid >= least ? total - grid : 0;
        m_splitter.setSizes({total - details, details});
    }

    QSplitter& m_splitter;
    const GridView& m_grid;
    int m_rows;
};

} // namespace

void KeepGridRowsInSight(QSplitter& splitter, const GridView& grid, int rows)
{
    // With fewer than two panes there is no lower pane to size.
    if (splitter.count() < 2)
        return;
    // Made collapsible so that fit can give the lower pane zero height.
    splitter.setCollapsible(1, true);
    splitter.installEventFilter(new RowsInSightFilter(splitter, grid, rows));
}

} // namespace bidreview::ui
