#pragma once

#include "registration/MainItemMarking.h"
#include "workspace/ScreenRegistry.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace bidreview::ui {

class GridView;

// Tab "主要项目" of the control-price screen: marks the control price's main bill items, measure items
// and materials. Every tick and button writes to the project at once.
class MainItemsTab final : public QWidget
{
    Q_OBJECT
  public:
    // The pages of the right-hand tabs, in their order.
    enum Page { BillItemsPage = 0, MeasureItemsPage = 1, MaterialsPage = 2 };

    MainItemsTab(ScreenContext context, QWidget* parent = nullptr);
    ~MainItemsTab() override;

    // Called each time the tab is opened: rebuilds the tree (first leaf selected) and the grids.
    void activate();

    QTreeWidget* tree() const { return m_tree; }
    QTabWidget* pages() const { return m_pages; }
    GridView* grid(Page page) const { return m_grids[page]; }
    QPushButton* selectAllButton(Page page) const { return m_selectAll[page]; }
    QPushButton* clearAllButton(Page page) const { return m_clearAll[page]; }
    QPushButton* blockSelectButton(Page page) const { return m_blockSelect[page]; }
    QPushButton* blockClearButton(Page page) const { return m_blockClear[page]; }
    QPlainTextEdit* featureMemo() const { return m_features; }
    QComboBox* kindCombo() const { return m_kind; }
    QComboBox* searchFieldCombo() const { return m_searchField; }
    QLineEdit* searchEdit() const { return m_searchText; }
    QCheckBox* exactCheck() const { return m_exact; }
    QPushButton* findButton() const { return m_find; }
    // Scope radio buttons: ids 0 "整个工程", 1 "当前单项", 2 "当前单位".
    QButtonGroup* scopeGroup() const { return m_scope; }

    // The node whose rows the grids show.
    registration::StructureNode currentNode() const;
    registration::MaterialFilter materialFilter() const;

  private:
    QWidget* buildItemPage(Page page, const QString& gridName);
    QWidget* buildMaterialPage();
    QWidget* buildMaterialFilters(QWidget* parent);
    QWidget* buildScopeGroup(QWidget* parent);
    void addPageButtons(Page page, QWidget* parent, QHBoxLayout* row);
    void applyGridColors();

    void refill();
    void fillGrid(Page page);
    void showFeatures();
    void onTicked(Page page, int row, int column, bool checked);
    void markNode(Page page, bool mark);
    void markSelection(Page page, bool mark);
    void setScope(int scope);
    void openFind();

    bool isTickColumn(Page page, int column) const;
    QList<qint64> selectedKeys(Page page) const;
    registration::MaterialMarkingScope scope() const;
    // Runs a statement of a user action; a database error is reported and the grid refilled.
    template <typename Action> void runAction(Page page, Action&& action);

    ScreenContext m_context;
    QTreeWidget* m_tree = nullptr;
    QTabWidget* m_pages = nullptr;
    GridView* m_grids[3] = {};
    QPushButton* m_selectAll[3] = {};
    QPushButton* m_clearAll[3] = {};
    QPushButton* m_blockSelect[3] = {};
    QPushButton* m_blockClear[3] = {};
    QPlainTextEdit* m_features = nullptr;
    QComboBox* m_kind = nullptr;
    QComboBox* m_searchField = nullptr;
    QLineEdit* m_searchText = nullptr;
    QCheckBox* m_exact = nullptr;
    QPushButton* m_find = nullptr;
    QButtonGroup* m_scope = nullptr;
    bool m_building = false;
};

} // namespace bidreview::ui
