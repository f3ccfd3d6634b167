#pragma once

#include "review/ReviewScreen.h"
#include "review/judges/JudgeVotes.h"

class QPlainTextEdit;
class QPushButton;

namespace bidreview::ui {

class GridView;

// "资格标评审", "技术标评审" and "符合性评审" (codes 4 to 6): the bidders of the review against the
// judges, each judge ticking the bidders that pass; a bidder passed by fewer than half of them is
// ticked "否决投标" and rejected with the review's code. "全选" and "全不选" vote for everyone at once;
// the group "设置废标原因" keeps the reasons of the selected bidder.
class JudgesReviewScreen final : public ReviewScreen
{
    Q_OBJECT
  public:
    JudgesReviewScreen(ScreenContext context, int code, QWidget* parent = nullptr);

    void reload();
    void voteForAll(bool pass); // "全选" / "全不选"
    void saveReasons();         // "确认废标原因"
    void clearReasons();        // "清除废标原因"

    int code() const { return m_code; }
    GridView* grid() const { return m_grid; }
    QPlainTextEdit* reasons() const { return m_reasons; }
    const review::JudgesReview& review() const { return m_review; }
    // The grid column of the judge's votes and of "否决投标".
    int judgeColumn(int judgeIndex) const { return kFirstJudgeColumn + judgeIndex; }
    int rejectColumn() const { return kFirstJudgeColumn + int(m_review.judges.size()); }

  protected:
    void opened() override;

  private:
    static constexpr int kFirstJudgeColumn = 2;

    QWidget* buildReasons();
    void buildColumns();
    void fillRows();
    void cellChecked(int row, int column, bool checked);
    void showReasons();

    int m_code;
    review::JudgesReview m_review;
    GridView* m_grid = nullptr;
    QPushButton* m_passAll = nullptr;
    QPushButton* m_failAll = nullptr;
    QPlainTextEdit* m_reasons = nullptr;
};

} // namespace bidreview::ui
