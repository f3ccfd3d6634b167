#pragma once

#include <QDialog>
#include <QtGlobal>

class QPushButton;

namespace bidreview::store {
class Database;
class DataModule;
} // namespace bidreview::store

namespace bidreview::ui {

class GridView;

// What tells the rate-priced and the quantity-priced measure matching dialogs apart.
struct MeasureMatchKind
{
    QString table; // FLCS or DECS
    QString form;  // object name of the dialog
    QString caption;
    QString gridName; // layout name in "GridInfo.xml"
    bool doubleClickConfirms = false;
    // Writes the choice; true when it was written.
    bool (*match)(store::Database&, qint64 bidder, qint64 controlDivision, qint64 controlItem,
                  qint64 chosen) = nullptr;
};

// Lists the bidder's measure items that may stand for one control-price measure item, the current
// partner selected, and links the one the user confirms. Modal; "changed" stays false until a
// choice was written.
class MeasureMatchDialog : public QDialog
{
    Q_OBJECT
  public:
    ~MeasureMatchDialog() override;
    MeasureMatchDialog(const MeasureMatchDialog&) = delete;
    MeasureMatchDialog& operator=(const MeasureMatchDialog&) = delete;

    GridView* grid() const { return m_grid; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    bool changed() const { return m_changed; }

    // "确定(&O)": links the selected row and closes; without a selected row nothing happens, and a
    // failed write is reported with the dialog left open.
    void confirm();

  protected:
    MeasureMatchDialog(MeasureMatchKind kind, store::DataModule& data, qint64 bidder, qint64 controlDivision,
                       qint64 controlItem, QWidget* parent);

  private:
    void load();

    MeasureMatchKind m_kind;
    store::DataModule& m_data;
    qint64 m_bidder;
    qint64 m_controlDivision;
    qint64 m_controlItem;
    bool m_changed = false;
    GridView* m_grid = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace bidreview::ui
