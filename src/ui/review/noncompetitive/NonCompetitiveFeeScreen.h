#pragma once

#include "review/ReviewScreen.h"

namespace bidreview::ui {

class FeeComparisonChoice;
class GridView;

// "措施不可竞争费评审" (stage 12): the bidder's rate-priced measure items against the control price's,
// row by row in the structure ("按工程结构比较", with "选择项目" to choose a partner by hand), as the list
// of items that fall short ("出错项目") and summed by fee kind over the chosen scope ("按主要项目金额比较",
// with the comparison type and scope). Loading a page marks the bidder's shortfalls (isLowBZ) by that
// page's criterion; the conclusion of every bidder is built when the screen opens.
class NonCompetitiveFeeScreen final : public ReviewScreen
{
    Q_OBJECT
  public:
    enum Page { StructurePage = 0, ShortfallPage = 1, SummedPage = 2 };

    NonCompetitiveFeeScreen(ScreenContext context, QWidget* parent = nullptr);

    // "选择项目" of a row of the structure page: "匹配项目" for the bidder and the row's control item;
    // the page again when a choice was written.
    void chooseItem(int row);
    // The radio groups: the comparison stored, every conclusion built again, the lists reloaded.
    void changeComparison(int type, int scope);

    ReviewPane* pane() const { return m_pane; }
    GridView* grid(Page page) const { return m_grids[page]; }
    FeeComparisonChoice* comparisonChoice() const { return m_choice; }

  protected:
    void opened() override;

  private:
    QWidget* buildStructurePage();
    QWidget* buildListPage(Page page, const QString& gridName);
    void load();
    void loadStructure();
    void loadShortfalls();
    void loadSums();
    void gridButton(int row, int column);
    void showConfiguredChoice();

    ReviewPane* m_pane = nullptr;
    GridView* m_grids[3] = {};
    FeeComparisonChoice* m_choice = nullptr;
};

} // namespace bidreview::ui
