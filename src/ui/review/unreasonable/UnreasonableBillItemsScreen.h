#pragma once

#include "review/ReviewScreen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QCheckBox;
class QTabWidget;

namespace bidreview::ui {

class ConsumptionGrids;
class FeaturePanels;
class GridView;
class MaterialSearchPanel;

// "合理性分部分项评审" (stage 15): every non-main bill item of the control price beside the bidder's
// linked item and its drop, rows at or beyond 合理项目下降比例 or marked in the error colour; the tick
// "不合理报价" per row and the menu "标记不合理报价" store the mark and the deviation PCJE; below, the
// features and the consumption behind both items. The page "材料消耗量对比" compares the consumption
// of whole unit projects and links resources through the shared material search.
class UnreasonableBillItemsScreen final : public ReviewScreen
{
    Q_OBJECT
  public:
    UnreasonableBillItemsScreen(ScreenContext context, QWidget* parent = nullptr);

    // The bulk commands of the menu: mark (or unmark) the current bidder or every bidder.
    void runMarkCommand(bool mark, bool everyBidder);
    // "较正编号..." of the grid row: the re-link dialog under screen code 15; the list again after OK.
    void relinkRow(int row);

    ReviewPane* pane() const { return m_pane; }
    GridView* grid() const { return m_grid; }
    QComboBox* viewFilter() const { return m_filter; }
    FeaturePanels* featurePanels() const { return m_features; }
    ConsumptionGrids* consumption() const { return m_consumption; }
    QComboBox* pairing() const { return m_pairing; }
    QLabel* lowerLabel() const { return m_lower; }
    QLabel* unpairedLabel() const { return m_unpaired; }
    GridView* materialsGrid() const { return m_materials; }
    MaterialSearchPanel* search() const { return m_search; }
    QComboBox* scope() const { return m_scope; }
    QComboBox* kind() const { return m_kind; }
    QComboBox* minimumDrop() const { return m_minimumDrop; }
    QCheckBox* showUnmatched() const { return m_showUnmatched; }

  protected:
    void opened() override;

  private:
    QWidget* buildItemsPage();
    QWidget* buildDetails(QWidget* parent);
    QWidget* buildMaterialsPage();
    void buildMaterialTools(class QHBoxLayout& row, QWidget* parent);
    void load();
    void loadItems();
    void loadMaterials();
    void showDetails();
    void gridButton(int row, int column);
    void rowTicked(int row, int column, bool checked);
    void searchFromCell(const class QModelIndex& index);
    void searchInRowUnitProject();
    void linkTo(qint64 bidderMaterial);
    bool itemsPageActive() const;

    ReviewPane* m_pane = nullptr;
    GridView* m_grid = nullptr;
    QComboBox* m_filter = nullptr;
    FeaturePanels* m_features = nullptr;
    ConsumptionGrids* m_consumption = nullptr;
    QComboBox* m_pairing = nullptr;
    QLabel* m_lower = nullptr;
    QLabel* m_unpaired = nullptr;
    GridView* m_materials = nullptr;
    MaterialSearchPanel* m_search = nullptr;
    QComboBox* m_scope = nullptr;
    QComboBox* m_kind = nullptr;
    QComboBox* m_minimumDrop = nullptr;
    QCheckBox* m_showUnmatched = nullptr;
    QCheckBox* m_allowSort = nullptr;
};

} // namespace bidreview::ui
