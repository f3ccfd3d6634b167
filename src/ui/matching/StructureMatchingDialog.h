#pragma once

#include <QDialog>
#include <QtGlobal>

class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace bidreview::store {
class Database;
}

namespace bidreview::ui {

// Lets the user link the structure nodes of one bidder project to the control price by hand: every
// row of the bidder's structure shows its counterpart, and the focused row offers the control-price
// nodes it may be linked to. Each choice is written at once.
class StructureMatchingDialog final : public QDialog
{
    Q_OBJECT

  public:
    StructureMatchingDialog(store::Database& db, qint64 controlId, qint64 bidderId, qint64 projectId,
                            QWidget* parent = nullptr);

    QTreeWidget* tree() const { return m_tree; }
    // The pick list of the focused row; null while no row is focused.
    QComboBox* pickList() const { return m_pick; }
    QPushButton* autoMatchButton() const { return m_autoMatch; }
    QPushButton* closeButton() const { return m_close; }

    // Links the focused row to the pick list's entry at index, then rebuilds the tree.
    void chooseEntry(int index);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void rebuild();
    void addUnitProjects(QTreeWidgetItem* single);
    void addDivisions(QTreeWidgetItem* unit);
    void showPickList(QTreeWidgetItem* item, QTreeWidgetItem* previous);
    void fillPickList(QTreeWidgetItem& item);
    void writeLink(QTreeWidgetItem& item, qint64 controlKey);
    void matchAutomatically();
    void fitColumns();

    store::Database& m_db;
    qint64 m_controlId;
    qint64 m_bidderId;
    qint64 m_projectId;
    QTreeWidget* m_tree = nullptr;
    QComboBox* m_pick = nullptr;
    QPushButton* m_autoMatch = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace bidreview::ui
