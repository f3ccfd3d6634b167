#pragma once

#include "registration/BidderFileList.h"
#include "registration/ControlProject.h"
#include "workspace/ScreenRegistry.h"

#include <QDialog>
#include <QHash>
#include <QPair>

class QLabel;
class QProgressBar;
class QPushButton;

namespace bidreview::ui {

class BatchTreeStyle;
class TreeListView;

// "批量导入投标人": the bidders and their bid files found in the folder tree of the electronic bid
// files, ticked for import and assigned to the control-price projects, imported with "开始导入(&O)".
// The dialog ends accepted once an import ran (callers then refill their bidder lists), rejected otherwise.
class BatchBidderImportDialog final : public QDialog
{
    Q_OBJECT
  public:
    BatchBidderImportDialog(ScreenContext context, QWidget* parent = nullptr);
    ~BatchBidderImportDialog() override;

    // "搜索投标人工程": the list found in the bill data folder replaces the current one.
    void searchBidderFiles();
    // "打开..." and "另存为...": the list read from, or written to, an XML file the user picks.
    void openList();
    void saveList();
    // "开始导入(&O)".
    void startImport();

    const registration::BidderFileList& fileList() const { return m_list; }
    const QList<registration::ControlProjectRow>& controlProjects() const { return m_projects; }
    TreeListView* tree() const { return m_tree; }
    QPushButton* button(const QString& caption) const;
    // The view's cell of a row (file -1: the bidder's own row) in the column bound to `field`.
    QModelIndex cell(int bidder, int file, const QString& field) const;
    // The column bound to `field`, -1 when the layout has none.
    int columnOf(const QString& field) const;
    QString cellText(int bidder, int file, const QString& field) const;
    QString stateOf(int bidder, int file) const { return m_states.value({bidder, file}); }
    QLabel* progressLabel() const { return m_progressText; }
    bool hasImported() const { return m_imported; }

  public Q_SLOTS:
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildHeader();
    QLayout* buildButtons();
    QWidget* buildProgress();
    void setupTree();
    void loadControlProjects();
    void replaceList(registration::BidderFileList list);
    void rebuildTree();
    void focusRow(int bidder, int file);
    void cellChecked(const QModelIndex& cell, bool checked);
    void cellEdited(const QModelIndex& cell);
    void cellClicked(const QModelIndex& cell);
    void storeExpanded(const QModelIndex& index, bool expanded);
    void showState(int bidder, int file, const QString& state);
    void setBusy(bool busy);

    ScreenContext m_context;
    registration::BidderFileList m_list;
    QList<registration::ControlProjectRow> m_projects;
    QHash<QPair<int, int>, QString> m_states;
    TreeListView* m_tree = nullptr;
    BatchTreeStyle* m_style = nullptr;
    QWidget* m_progress = nullptr;
    QLabel* m_progressText = nullptr;
    QProgressBar* m_bars[2] = {nullptr, nullptr};
    QList<QPushButton*> m_buttons;
    bool m_rebuilding = false;
    bool m_importing = false;
    bool m_imported = false;
};

} // namespace bidreview::ui
