#pragma once

#include "review/status/RejectionReasons.h"

#include <QDialog>
#include <QList>

class QPushButton;

namespace bidreview::store {
class DataModule;
}

namespace bidreview::ui {

class GridView;

// "设置废标原因" for the bidder, modal; on confirmation the ticked reasons replace the bidder's
// reasons (an empty text when none is ticked). True when confirmed. Fits review::DeclareBidVoid's
// reasons callback.
bool ChooseRejectionReasons(QWidget* parent, store::DataModule& data, qint64 bidder);

// The reasons dialog: the catalogue with a tick per reason. Nothing is written unless confirmed.
class RejectionReasonsDialog final : public QDialog
{
    Q_OBJECT
  public:
    RejectionReasonsDialog(store::DataModule& data, qint64 bidder, QWidget* parent = nullptr);
    ~RejectionReasonsDialog() override;
    RejectionReasonsDialog(const RejectionReasonsDialog&) = delete;
    RejectionReasonsDialog& operator=(const RejectionReasonsDialog&) = delete;

    GridView* grid() const { return m_grid; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

    // The reasons text the ticks make, in grid order.
    QString chosenText() const;
    // "确定(&O)" and the double click: writes the text and closes; stays open when the write failed.
    void confirm();

  private:
    void fillCatalogue();

    store::DataModule& m_data;
    qint64 m_bidder;
    QList<review::RejectionReason> m_catalogue;
    GridView* m_grid = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace bidreview::ui
