/*
 * Checks two screens. JudgesScreen adds and deletes judges in the PW table. JudgesReviewScreen
 * shows one vote column per judge beside a reject column. Votes are cast by real mouse clicks
 * through ClickCell, and each click's effect is read back from the bidder's stored code. Button
 * finds a named push button.
 */
#include "ReviewTestSupport.h"
#include "review/judges/Judges.h"
#include "review/preliminary/JudgesReviewScreen.h"
#include "review/preliminary/JudgesScreen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using bidreview::ui::GridView;

namespace {

QPushButton* Button(QWidget& screen, const QString& name)
{
    return screen.findChild<QPushButton*>(name);
}

// Scrolls the cell into view first so that visualRect lies inside the viewport. Otherwise the
// click would land outside the cell.
void ClickCell(GridView& grid, int row, int column)
{
    const QModelIndex cell = grid.gridModel()->index(row, column);
    grid.scrollTo(cell);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
    QCoreApplication::processEvents();
}

} // namespace

// "增加评委": an empty name is refused, a judge is added with its category and deleted after the
// question.
TEST(ReviewJudgesScreen, AddsAJudgeRefusesAnEmptyNameAndDeletesAfterTheQuestion)
{
    reviewtest::ReviewHome h;
    bidreview::ui::JudgesScreen screen(h.context());
    screen.resize(900, 500);
    screen.show();
    EXPECT_EQ(screen.objectName(), u"TfrmAddPW"_s);

    // With an empty name, the add is refused with one message.
    QTest::mouseClick(Button(screen, u"btnAdd"_s), Qt::LeftButton);
    EXPECT_EQ(h.project.prompter.messages(), QStringList{u"评委名称不能为空！"_s});
    screen.nameField()->setText(u"李工"_s);
    // Index 1 of the category field is shown as 经济类 in the list.
    screen.categoryField()->setCurrentIndex(1);
    QTest::mouseClick(Button(screen, u"btnAdd"_s), Qt::LeftButton);
    EXPECT_EQ(reviewtest::ColumnTexts(*screen.grid(), u"PWMC"_s), QStringList{u"李工"_s});
    EXPECT_EQ(reviewtest::ColumnTexts(*screen.grid(), u"PWLB"_s), QStringList{u"经济类"_s});
    reviewtest::SaveShot(screen, u"judges"_s);

    screen.grid()->selectGridRow(0);
    // Delete asks first, so Yes is queued before the click. A count of 0 in PW shows the row left
    // the database.
    h.project.prompter.queueAnswers({bidreview::core::Prompter::Answer::Yes});
    QTest::mouseClick(Button(screen, u"btnDelete"_s), Qt::LeftButton);
    EXPECT_EQ(h.project.count(u"SELECT count(*) FROM PW"_s), 0);
}

// "技术标评审" with three judges: one pass rejects with code 5, a second keeps the bidder, "全不选"
// rejects everyone listed and "全选" takes it back.
TEST(ReviewJudgesScreen, VotesByMajorityAndSelectsAllOrNone)
{
    reviewtest::ReviewHome h;
    // The judges are added to the database before the screen is built, so it opens with three vote
    // columns.
    for (const QString& name : {u"甲评委"_s, u"乙评委"_s, u"丙评委"_s})
        bidreview::review::AddJudge(h.project.db(), name, u"技术类"_s);
    // The second argument is the code later found in fblx for a rejection on this screen.
    bidreview::ui::JudgesReviewScreen screen(h.context(), 5);
    screen.resize(1000, 500);
    screen.show();
    EXPECT_EQ(screen.objectName(), u"TfrmJSBPS"_s);
    EXPECT_EQ(screen.windowTitle(), u"技术标评审"_s);
    GridView& grid = *screen.grid();
    const int clean = reviewtest::RowOfKey(grid, h.ids.clean);
    ASSERT_GE(clean, 0);

    // A click in the first judge's column stores 5 and checks the reject column. A click in the
    // second judge's column on the same row returns the code to 0 and clears the check.
    ClickCell(grid, clean, screen.judgeColumn(0));
    EXPECT_EQ(h.fblx(h.ids.clean), 5);
    EXPECT_TRUE(grid.gridModel()->isChecked(clean, screen.rejectColumn()));
    ClickCell(grid, clean, screen.judgeColumn(1));
    EXPECT_EQ(h.fblx(h.ids.clean), 0);
    EXPECT_FALSE(grid.gridModel()->isChecked(clean, screen.rejectColumn()));
    reviewtest::SaveShot(screen, u"judges-review"_s);

    // "btnSelectNone" gives each of the three bidders code 5; "btnSelectAll" returns each to 0.
    QTest::mouseClick(Button(screen, u"btnSelectNone"_s), Qt::LeftButton);
    for (const qint64 bidder : {h.ids.clean, h.ids.changed, h.ids.negative})
        EXPECT_EQ(h.fblx(bidder), 5);
    QTest::mouseClick(Button(screen, u"btnSelectAll"_s), Qt::LeftButton);
    for (const qint64 bidder : {h.ids.clean, h.ids.changed, h.ids.negative})
        EXPECT_EQ(h.fblx(bidder), 0);
    EXPECT_TRUE(h.project.prompter.messages().isEmpty())
        << h.project.prompter.messages().join(u'\n').toStdString();
}
