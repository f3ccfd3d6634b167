#pragma once

#include "analysis/PriceComparison.h"
#include "workspace/ScreenRegistry.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace bidreview::ui {

class ChartPanel;
class ComparisonModel;
class FrozenColumnsView;
class UnlinkedModel;

// "报价对比": every control price row of a table beside every bidder's unit price, with the row's
// spread; filters by node, main items and CV or |Z| above a typed threshold; each bidder's rows
// without a control row under "未对应清单". The selected row's prices are drawn below the grid and
// remembered for "图表分析".
class PriceComparisonScreen final : public QWidget
{
    Q_OBJECT
  public:
    PriceComparisonScreen(ScreenContext context, QWidget* parent = nullptr);

    // Compares again with the filters as set.
    void reload();
    // Shows the row of that control key in that table: filters that would hide it are cleared.
    // False when the table has no such row.
    bool selectControlRow(analysis::ComparisonTable table, qint64 key);
    // "导出Excel".
    void exportSpreadsheet();

    QTreeWidget* tree() const { return m_tree; }
    QComboBox* tableCombo() const { return m_table; }
    QCheckBox* mainOnlyCheck() const { return m_mainOnly; }
    QCheckBox* detailsCheck() const { return m_details; }
    QLineEdit* cvEdit() const { return m_cv; }
    QLineEdit* zEdit() const { return m_z; }
    QTabWidget* pages() const { return m_pages; }
    FrozenColumnsView* grid() const { return m_grid; }
    ComparisonModel* model() const { return m_model; }
    QComboBox* unlinkedBidderCombo() const { return m_unlinkedBidder; }
    FrozenColumnsView* unlinkedGrid() const { return m_unlinkedGrid; }
    ChartPanel* itemChart() const { return m_itemChart; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* buildFilterBar();
    QWidget* buildComparisonPage();
    QWidget* buildUnlinkedPage();
    analysis::ComparisonFilter currentFilter() const;
    void open();
    void fillUnlinkedBidders();
    void showUnlinked();
    void rowSelected();
    void fitColumns();

    ScreenContext m_context;
    QTreeWidget* m_tree = nullptr;
    QComboBox* m_table = nullptr;
    QCheckBox* m_mainOnly = nullptr;
    QCheckBox* m_details = nullptr;
    QLineEdit* m_cv = nullptr;
    QLineEdit* m_z = nullptr;
    QPushButton* m_export = nullptr;
    QTabWidget* m_pages = nullptr;
    FrozenColumnsView* m_grid = nullptr;
    ComparisonModel* m_model = nullptr;
    QComboBox* m_unlinkedBidder = nullptr;
    FrozenColumnsView* m_unlinkedGrid = nullptr;
    UnlinkedModel* m_unlinked = nullptr;
    ChartPanel* m_itemChart = nullptr;
    bool m_opened = false;
    bool m_quiet = false; // filling the tree or a combo: their change signals load nothing
};

} // namespace bidreview::ui
