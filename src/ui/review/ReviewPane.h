#pragma once

#include "review/common/NodeFilter.h"
#include "review/common/ReviewContext.h"
#include "workspace/ScreenRegistry.h"

#include <QString>
#include <QWidget>
#include <functional>

class QComboBox;
class QSplitter;
class QTabWidget;
class QTreeWidget;

namespace bidreview::ui {

class GridView;

// What a review pane is made of beyond its pages.
struct ReviewPaneSetup
{
    int stageCode = 0;         // written by the reject tick; chooses the bidders listed
    QString bidderGridName;    // the bidder list's name in "GridInfo.xml"
    QString treeName;          // object name of the structure tree
    bool withDivisions = true; // the tree goes down to divisions
    bool voidAction = true;    // the list offers "设为废标" (setfb) when its layout shows it
};

// The one layout every review screen repeats: the bidder list on top (tab "投标人", reject tick fjtb,
// button "设为废标"), the control price's structure tree on the left and pages of lists on the right.
// The screen adds its pages and tells the pane how to load its lists; what the stage counts when the
// screen opens comes from the table of stages (stages::RunScreenStage). The pane loads the lists again
// whenever the bidder, the node, the page or a watched sub-page or view filter changes.
class ReviewPane final : public QWidget
{
    Q_OBJECT
  public:
    // Loads the active lists for the current bidder and node.
    using Loader = std::function<void()>;

    ReviewPane(ScreenContext context, ReviewPaneSetup setup, QWidget* parent = nullptr);

    void setLoader(Loader loader) { m_loader = std::move(loader); }
    // The lists follow these too.
    void reloadOn(QTabWidget* subPages);
    void reloadOn(QComboBox* viewFilter);

    // Opening: the project's review context read, every batch bidder counted by the stage, the bidder list
    // loaded, the tree built with its first leaf selected, the active lists loaded. Under the hourglass.
    void open();
    // After an action (which recounted what it changed): the bidder list again with its row kept, then
    // the lists once.
    void refresh();
    // The active lists again; a failure is shown and leaves them as they were.
    void reload();
    // The bidder list again, the current bidder kept selected when it is still listed.
    void reloadBidders();

    GridView* bidderGrid() const { return m_bidders; }
    QTreeWidget* tree() const { return m_tree; }
    QTabWidget* pages() const { return m_pages; }
    int stageCode() const { return m_setup.stageCode; }
    // TBRID of the bidder in the current row; 0 without one.
    qint64 currentBidder() const;
    review::ReviewNode currentNode() const;
    // Control price, method and blank-code setting as read when the pane was opened.
    review::ReviewContext& reviewContext() { return m_review; }

  Q_SIGNALS:
    // The bidder list was loaded again (the counts in it may have changed).
    void biddersReloaded();

  private:
    QWidget* buildBidderTab();
    void buildTree(QWidget* parent);
    void buildTree();
    void count();
    void bidderChecked(int row, int column, bool checked);
    void bidderButton(int row, int column);
    void declareVoid(qint64 bidder);
    void scheduleBidderReload();
    void reloadBiddersAndLists();
    void fitBidderArea();
    void hideVoidAction();

    ScreenContext m_context;
    ReviewPaneSetup m_setup;
    review::ReviewContext m_review;
    Loader m_loader;
    GridView* m_bidders = nullptr;
    QTreeWidget* m_tree = nullptr;
    QTabWidget* m_pages = nullptr;
    QTabWidget* m_bidderTabs = nullptr;
    QSplitter* m_vertical = nullptr;
    bool m_bidderAreaMoved = false; // the user dragged the splitter: the height is theirs
    bool m_quiet = false;           // filling the bidder list or the tree: their change signals load nothing
    bool m_bidderReloadPending = false;
};

} // namespace bidreview::ui
