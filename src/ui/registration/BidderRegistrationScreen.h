#pragma once

#include "registration/DesktopImport.h"
#include "workspace/ScreenRegistry.h"

#include <QWidget>
#include <optional>

class QLineEdit;
class QPushButton;

namespace bidreview::ui {

class GridView;

// The bidder registration screen "增加投标人": the bidders with their totals against the control price,
// typed details written at once, and below them the project rows of the selected bidder, each filled
// from its bid file.
class BidderRegistrationScreen final : public QWidget
{
    Q_OBJECT
  public:
    BidderRegistrationScreen(ScreenContext context, QWidget* parent = nullptr);
    ~BidderRegistrationScreen() override;

    // The actions of the screen's buttons.
    void addBidder();             // "增加(&A)"
    void addBiddersFromFiles();   // "批量增加(&P)"
    void deleteSelectedBidders(); // "删除(&D)"
    void exportSpreadsheet();     // "导出Excel"
    void openBatchImport();       // "批量导入投标人..."
    void openNonStandardImport(); // "导入与预算价工程结构不一致XML文件"

    // Both grids again from the database, the selection kept where the rows still exist.
    void refill();

    GridView* bidderGrid() const { return m_bidders; }
    GridView* projectGrid() const { return m_projects; }
    QLineEdit* nameEdit() const { return m_name; }
    QPushButton* button(const QString& caption) const;
    // TBRID of the bidder in the current row, 0 without one.
    qint64 selectedBidder() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* buildButtons();
    QWidget* buildGrids();
    QPushButton* addButton(QWidget* parent, const QString& caption, const QString& name);
    void fillBidders();
    void fillProjects();
    void hideRejectColumn();
    void scheduleRefill();
    void selectBidder(qint64 bidder);

    void bidderEdited(int row, int column);
    void bidderChecked(int row, int column, bool checked);
    void bidderButton(int row, int column);
    void projectButton(int row, int column);
    void deleteBidder(qint64 bidder);
    void cancelVoidBid(qint64 bidder);
    void openProjectFile(qint64 bidder, qint64 project);
    void matchProject(qint64 bidder, qint64 project);

    // Runs a database or file action; false, with its error shown, when it failed.

    ScreenContext m_context;
    QLineEdit* m_name = nullptr;
    GridView* m_bidders = nullptr;
    GridView* m_projects = nullptr;
    bool m_filling = false;
    bool m_refillPending = false;
};

} // namespace bidreview::ui
