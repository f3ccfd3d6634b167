#include "review/ReviewPane.h"
#include "ReviewTestSupport.h"

#include <QComboBox>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using bidreview::ui::GridView;
using bidreview::ui::ReviewPane;
using bidreview::ui::StructureNodeLevel;

namespace {

bidreview::core::GridColumn Column(const QString& field, int editor = bidreview::core::ColumnEditor::Text,
                                   bool canEdit = false)
{
    bidreview::core::GridColumn column;
    column.xmlAttrName = column.ColID = column.Caption = field;
    column.EditorType = editor;
    column.CanEdit = canEdit;
    return column;
}

// A pane of stage 8 on the review project, with a bidder list of key, tick, name and button, and
// the loads it asks for recorded. The counts of the stage are spoilt before it opens.
struct PaneHome : reviewtest::ReviewHome
{
    std::unique_ptr<ReviewPane> pane;
    QComboBox filter;
    QList<QPair<qint64, bidreview::review::ReviewNode>> loads;

    PaneHome()
    {
        pane = std::make_unique<ReviewPane>(
            context(), bidreview::ui::ReviewPaneSetup{8, u"asgTest_TBR"_s, u"tvTest"_s, true});
        pane->bidderGrid()->applyColumns(
            {Column(u"TBRID"_s), Column(u"fjtb"_s, bidreview::core::ColumnEditor::Check, true),
             Column(u"TBR"_s), Column(u"setfb"_s, bidreview::core::ColumnEditor::Button)});
        pane->pages()->addTab(new QWidget, u"一"_s);
        pane->pages()->addTab(new QWidget, u"二"_s);
        filter.addItems({u"全部"_s, u"问题"_s});
        pane->reloadOn(&filter);
        pane->setLoader([this] { loads.append({pane->currentBidder(), pane->currentNode()}); });
        project.db().execute(u"UPDATE TBR SET AddFBFXCount=99"_s);
        pane->resize(900, 600);
        pane->show();
        pane->open();
    }

    GridView& bidders() { return *pane->bidderGrid(); }
};

} // namespace

TEST(ReviewPane, OpensOnTheFirstLeafAndLoadsOnceForEachChangeOfBidderNodePageOrFilter)
{
    PaneHome h;
    // Opening counts what the table of stages says stage 8 counts, for every bidder.
    EXPECT_EQ(h.project.db().scalar(u"SELECT AddFBFXCount FROM TBR WHERE TBRID=?1"_s, {h.ids.clean}).toInt(),
              0);
    EXPECT_EQ(
        h.project.db().scalar(u"SELECT AddFBFXCount FROM TBR WHERE TBRID=?1"_s, {h.ids.changed}).toInt(), 1);
    EXPECT_EQ(h.bidders().gridModel()->dataRowCount(), 3);
    ASSERT_NE(h.pane->tree()->currentItem(), nullptr);
    EXPECT_EQ(bidreview::ui::StructureNodeLevelOf(*h.pane->tree()->currentItem()),
              StructureNodeLevel::Division);
    ASSERT_EQ(h.loads.size(), 1);
    EXPECT_EQ(h.loads.last().first, h.ids.clean);
    EXPECT_EQ(h.loads.last().second.level, bidreview::review::NodeLevel::Division);

    reviewtest::SelectKey(h.bidders(), h.ids.negative);
    ASSERT_EQ(h.loads.size(), 2);
    EXPECT_EQ(h.loads.last().first, h.ids.negative);
    reviewtest::SelectNode(*h.pane->tree(), StructureNodeLevel::Project);
    ASSERT_EQ(h.loads.size(), 3);
    EXPECT_EQ(h.loads.last().second.level, bidreview::review::NodeLevel::Project);
    h.pane->pages()->setCurrentIndex(1);
    h.filter.setCurrentIndex(1);
    EXPECT_EQ(h.loads.size(), 5);
    // After an action: the list again with the bidder kept, the lists once.
    h.pane->refresh();
    EXPECT_EQ(h.loads.size(), 6);
    EXPECT_EQ(h.pane->currentBidder(), h.ids.negative);
}

TEST(ReviewPane, ARejectTickIsStoredAndOneThatCannotBeStoredIsShownAsStoredAndSaidSo)
{
    PaneHome h;
    reviewtest::ClickTick(h.bidders(), reviewtest::RowOfKey(h.bidders(), h.ids.changed), u"fjtb"_s);
    EXPECT_EQ(h.fblx(h.ids.changed), 8);
    EXPECT_TRUE(h.project.prompter.messages().isEmpty());

    // Another program holds the project: the write fails, the user reads why, the tick goes.
    h.project.db().execute(u"CREATE TEMP TRIGGER busy BEFORE UPDATE ON TBR BEGIN "
                           "SELECT RAISE(ABORT, 'database is locked'); END"_s);
    const int row = reviewtest::RowOfKey(h.bidders(), h.ids.negative);
    reviewtest::ClickTick(h.bidders(), row, u"fjtb"_s);
    EXPECT_EQ(h.fblx(h.ids.negative), 0);
    EXPECT_EQ(h.project.prompter.messages().size(), 1);
    EXPECT_FALSE(
        reviewtest::IsTicked(h.bidders(), reviewtest::RowOfKey(h.bidders(), h.ids.negative), u"fjtb"_s));
    h.project.db().execute(u"DROP TRIGGER busy"_s);

    // A bidder deleted meanwhile: nothing is stored, the list shows the bidders that are left.
    h.project.db().execute(u"DELETE FROM TBR WHERE TBRID=?1"_s, {h.ids.clean});
    reviewtest::ClickTick(h.bidders(), reviewtest::RowOfKey(h.bidders(), h.ids.clean), u"fjtb"_s);
    ASSERT_EQ(h.project.prompter.messages().size(), 2);
    EXPECT_EQ(h.project.prompter.messages().last(),
              u"废标标记未能保存，投标人列表已按保存的状态重新显示。"_s);
    EXPECT_EQ(reviewtest::RowOfKey(h.bidders(), h.ids.clean), -1);
    EXPECT_EQ(h.bidders().gridModel()->dataRowCount(), 2);
}
