#pragma once

#include "matching/ManualMatching.h"
#include "store/RowSet.h"
#include "store/SqlValue.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace bidreview::store {
class DataModule;
}

namespace bidreview::ui {

class GridView;

// What a review screen hands the re-link dialog: its current row's bidder item (TQDID; null when
// the row has none) with that row's control-price unit price and quantity, and its own list of
// control-price rows with their linked bidder items. The list's statement must provide TQDID,
// DYID, ZHDJ, GCSL, TZHDJ, TGCSL and TXMTZ and name the bidder's item table B.
struct RelinkRequest
{
    QVariant currentItem;
    double controlPrice = 0;
    double controlQuantity = 0;
    QString listSql;
    store::SqlParams listParams;
};

// "手动对应清单编号": exchanges the control-price links of the current bidder item and the one on the
// chosen row. The mode (main items or unreasonable prices) follows the code of the screen that opens it.
class RelinkBillItemDialog final : public QDialog
{
    Q_OBJECT
  public:
    RelinkBillItemDialog(store::DataModule& data, int screenCode, RelinkRequest request,
                         QWidget* parent = nullptr);
    ~RelinkBillItemDialog() override;
    RelinkBillItemDialog(const RelinkBillItemDialog&) = delete;
    RelinkBillItemDialog& operator=(const RelinkBillItemDialog&) = delete;

    GridView* grid() const { return m_grid; }
    QComboBox* columnChoice() const { return m_column; }
    QLineEdit* filterEdit() const { return m_filter; }
    QPlainTextEdit* featureMemo() const { return m_features; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    matching::RelinkMode mode() const { return m_mode; }

    // "确定(&O)" and the double click: with another item than the current one chosen from a list of
    // more than one row, exchanges the links and closes with OK; otherwise nothing happens.
    void confirm();

  private:
    void load();
    void showFeatures();
    int chosenRow() const;
    matching::RelinkSide sideOf(int row) const;

    store::DataModule& m_data;
    RelinkRequest m_request;
    matching::RelinkMode m_mode;
    store::RowSet m_rows;
    GridView* m_grid = nullptr;
    QComboBox* m_column = nullptr;
    QLineEdit* m_filter = nullptr;
    QPlainTextEdit* m_features = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

// Shows "手动对应清单编号" modally; true when it ended with OK (the caller then reloads its list).
bool RunRelinkBillItemDialog(QWidget* parent, store::DataModule& data, int screenCode,
                             const RelinkRequest& request);

} // namespace bidreview::ui
