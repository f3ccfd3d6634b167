/*
 * Shared body of the two measure matching dialogs. The MeasureMatchKind handed in by a subclass
 * supplies the table, the names, the caption and the write function. This class builds the grid,
 * fills it from MeasureCandidateRows with the current partner selected, and on confirm calls
 * kind.match with the chosen row's key. Grid layouts are read from the home layout file before the
 * first fill and written back on destruction. Editing a layout refills the grid, and m_changed
 * turns true only after a write that reported success.
 */
#include "matching/MeasureMatchDialog.h"
#include "shell/GuardedAction.h"

#include "grid/GridFill.h"
#include "grid/GridSelect.h"
#include "grid/GridView.h"
#include "grid/ScreenLayouts.h"
#include "matching/GridChoice.h"
#include "matching/ManualMatching.h"
#include "shell/Messages.h"
#include "shell/OkCancelRow.h"
#include "store/DataModule.h"
#include "store/DatabaseError.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace bidreview::ui {

MeasureMatchDialog::MeasureMatchDialog(MeasureMatchKind kind, store::DataModule& data, qint64 bidder,
                                       qint64 controlDivision, qint64 controlItem, QWidget* parent)
    : QDialog(parent), m_kind(std::move(kind)), m_data(data), m_bidder(bidder),
      m_controlDivision(controlDivision), m_controlItem(controlItem)
{
    setObjectName(m_kind.form);
    setWindowTitle(m_kind.caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    m_grid = new GridView(m_kind.gridName, this);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(m_grid, 1);

    const OkCancelButtons buttons = AddOkCancelRow(*this, *layout);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    connect(m_ok, &QPushButton::clicked, this, &MeasureMatchDialog::confirm);
    // Only the kinds that ask for it let a double click confirm; for the others only the OK button
    // confirms.
    if (m_kind.doubleClickConfirms)
        connect(m_grid, &QAbstractItemView::doubleClicked, this, &MeasureMatchDialog::confirm);
    connect(m_grid, &GridView::layoutEdited, this, &MeasureMatchDialog::load);

    QString error;
    // A layout file that cannot be read is reported but does not stop the dialog, and the grid is
    // still filled.
    if (!LoadGridLayouts(*this, m_data.home().gridLayoutPath(), &error))
        ShowError(this, error);
    load();
    resize(PickListDialogWidth(*m_grid, 560, 1100), 420);
}

MeasureMatchDialog::~MeasureMatchDialog()
{
    SaveGridLayouts(*this, m_data.home().gridLayoutPath());
}

void MeasureMatchDialog::load()
{
    store::Database& db = m_data.project();
    RunGuarded(this, [&] {
        const store::RowSet rows =
            matching::MeasureCandidateRows(db, m_kind.table, m_bidder, m_controlDivision, m_controlItem);
        FillOptions options;
        options.numberColumn = 0;
        FillGrid(*m_grid, rows, options);
        const qint64 partner =
            matching::CurrentMeasurePartner(db, m_kind.table, m_bidder, m_controlDivision, m_controlItem);
        // A partner key of zero or less means there is no partner yet, so no row is selected by
        // key.
        if (partner > 0)
            SelectRowByKey(*m_grid, QString::number(partner));
    });
}

void MeasureMatchDialog::confirm()
{
    const int row = ChosenGridRow(*m_grid);
    if (row < 0)
        return;
    const qint64 chosen = m_grid->gridModel()->rowSign(row)->keyValue();
    // matched stays false when the guarded call fails, and in either failing case the dialog stays
    // open with m_changed false.
    bool matched = false;
    if (!RunGuarded(this,
                    [&] {
                        matched = m_kind.match(m_data.project(), m_bidder, m_controlDivision, m_controlItem,
                                               chosen);
                    }) ||
        !matched)
        return;
    m_changed = true;
    accept();
}

} // namespace bidreview::ui
