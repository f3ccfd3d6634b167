#pragma once

#include "bidfile/ImportOptions.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace bidreview::core {
class Prompter;
}
namespace bidreview::store {
class Database;
}

namespace bidreview::ui {

// "导入其他格式XML投标文件": files whose structure differs from the control price are imported into a
// staging area, and the user rebuilds the bidder's structure from their unit projects; "确定(&O)"
// hands the placed unit projects with their priced rows to the bidder.
class NonStandardImportDialog final : public QDialog
{
    Q_OBJECT

  public:
    NonStandardImportDialog(store::Database& db, core::Prompter& prompter, qint64 bidder,
                            const bidfile::ImportOptions& options, QWidget* parent = nullptr);

    QTreeWidget* controlTree() const { return m_control; }
    QTreeWidget* adjustedTree() const { return m_adjusted; }
    QTreeWidget* stagedTree() const { return m_staged; }
    QPushButton* button(const QString& caption) const;

    // "导入XML" with the files already chosen.
    void importFiles(const QStringList& files);
    // The unit projects ticked in the staging tree go under the single project of the adjusted tree's
    // selected node.
    void addTicked();
    // "确定(&O)"; the window closes only when the move has been stored.
    void confirm();

  private:
    QWidget* buildHeader();
    QWidget* buildTrees();
    QWidget* buildButtons();
    QTreeWidget* makeTree(const QString& objectName, bool ticks);
    void rebuild();
    void rebuildAdjusted();
    void applyDepth();
    void chooseFiles();
    void deleteFiles();
    void removePlaced();
    void moveSelected(int step);
    void clearTicks();
    QList<QTreeWidgetItem*> tickedUnits() const;
    bool isPlaced(qint64 unit) const;

    store::Database& m_db;
    core::Prompter& m_prompter;
    qint64 m_bidder;
    bidfile::ImportOptions m_options;
    QTreeWidget* m_control = nullptr;
    QTreeWidget* m_adjusted = nullptr;
    QTreeWidget* m_staged = nullptr;
    QComboBox* m_depth = nullptr;
    QCheckBox* m_automatic = nullptr;
};

} // namespace bidreview::ui
