/*
 * Shows the project's rejection-reason catalogue as a grid with one unticked IFSEL tick per
 * reason, and saves the ticked texts as one bidder's reasons. CatalogueSource feeds the catalogue
 * to FillGrid. On OK or a double click, confirm commits the grid edit, and chosenText maps each
 * ticked row's marker key back to a catalogue id. The joined text is then written under
 * RunGuarded, and the dialog is accepted only after that write returns. Grid layouts are loaded in
 * the constructor and saved in the destructor.
 */
#include "status/RejectionReasonsDialog.h"
#include "shell/GuardedAction.h"

#include "grid/GridFill.h"
#include "grid/GridModel.h"
#include "grid/GridSelect.h"
#include "grid/GridView.h"
#include "grid/RowSource.h"
#include "grid/ScreenLayouts.h"
#include "shell/Messages.h"
#include "shell/OkCancelRow.h"
#include "store/DataModule.h"
#include "store/DatabaseError.h"

#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace bidreview::ui {

namespace {

// The catalogue as the grid reads it, with the tick column IFSEL starting unticked.
class CatalogueSource final : public RowSource
{
  public:
    explicit CatalogueSource(const QList<review::RejectionReason>& reasons) : m_reasons(reasons) {}

    // m_row starts at -1, so the first call moves to row 0. It returns false once the list is
    // passed, and value may only be read after next returned true.
    bool next() override { return ++m_row < m_reasons.size(); }

    int columnIndex(const QString& field) const override
    {
        // The position in this list is the column number that value's switch answers to. For
        // example, "ifsel" gives 2 because the match ignores case, and an unknown field gives -1.
        static const QStringList fields{QStringLiteral("ID"), QStringLiteral("FByY"),
                                        QStringLiteral("IFSEL")};
        for (int i = 0; i < fields.size(); ++i)
            if (fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    QVariant value(int column) const override
    {
        const review::RejectionReason& reason = m_reasons.at(m_row);
        switch (column) {
        case 0:
            return reason.id;
        case 1:
            return reason.text;
        case 2:
            // Every reason starts unticked, so only ticks set in this dialog are saved.
            return 0;
        default:
            return {};
        }
    }

  private:
    // Only a reference is held, so the list must outlive the source and stay unchanged while the
    // grid is filled.
    const QList<review::RejectionReason>& m_reasons;
    qsizetype m_row = -1;
};

} // namespace

bool ChooseRejectionReasons(QWidget* parent, store::DataModule& data, qint64 bidder)
{
    RejectionReasonsDialog dialog(data, bidder, parent);
    return dialog.exec() == QDialog::Accepted;
}

RejectionReasonsDialog::RejectionReasonsDialog(store::DataModule& data, qint64 bidder, QWidget* parent)
    : QDialog(parent), m_data(data), m_bidder(bidder)
{
    setObjectName(QStringLiteral("TfrmFByY"));
    setWindowTitle(QStringLiteral("设置废标原因"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    m_grid = new GridView(QStringLiteral("asgFByY"), this);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A long reason is read whole on its rows, not cut at the dialog's edge.
    m_grid->setWordWrap(true);
    // Row heights are recomputed from the wrapped text after each column resize. The queued
    // connection runs this from the event loop, not inside the resize signal.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, m_grid,
            &QTableView::resizeRowsToContents, Qt::QueuedConnection);
    layout->addWidget(m_grid, 1);

    const OkCancelButtons buttons = AddOkCancelRow(*this, *layout);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    connect(m_ok, &QPushButton::clicked, this, &RejectionReasonsDialog::confirm);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &RejectionReasonsDialog::confirm);

    QString error;
    // A failed layout load is only reported; the catalogue is still filled and the dialog still
    // opens.
    if (!LoadGridLayouts(*this, m_data.home().gridLayoutPath(), &error))
        ShowError(this, error);
    fillCatalogue();
    resize(560, 400);
}

RejectionReasonsDialog::~RejectionReasonsDialog()
{
    SaveGridLayouts(*this, m_data.home().gridLayoutPath());
}

void RejectionReasonsDialog::fillCatalogue()
{
    // If the read fails, RunGuarded reports it and the assignment never happens, so m_catalogue
    // keeps its earlier value, which is empty on the first fill.
    RunGuarded(this, [&] { m_catalogue = review::RejectionReasonCatalogue(m_data.project()); });
    CatalogueSource source(m_catalogue);
    FillOptions options;
    options.numberColumn = 0; // the rows numbered 1, 2, ... whatever the reasons' ids
    FillGrid(*m_grid, source, options);
    // Sized once after filling, so long reasons are wrapped whole before any column is resized.
    m_grid->resizeRowsToContents();
    // An empty catalogue leaves nothing selected.
    if (m_grid->gridModel()->rowCount() > 0)
        m_grid->selectGridRow(0);
}

QString RejectionReasonsDialog::chosenText() const
{
    // Every ticked reason counts, whichever row is selected: a tick the user set is never dropped.
    const GridModel* model = m_grid->gridModel();
    // When the tick column is not found (-1), the loop below never runs and no reason is chosen.
    const int tick = FindColumnById(*m_grid, QStringLiteral("IFSEL"));
    QStringList chosen;
    for (int r = 0; tick >= 0 && r < model->rowCount(); ++r) {
        const RowMarker* sign = model->rowSign(r);
        // Rows with no marker and header rows carry no reason id, so they are skipped even if
        // ticked.
        if (!sign || sign->isHeader() || !model->isChecked(r, tick))
            continue;
        // Each catalogue entry with that id adds its text, so the order follows the grid rows.
        for (const review::RejectionReason& reason : m_catalogue)
            if (reason.id == sign->keyValue())
                chosen << reason.text;
    }
    return review::JoinRejectionReasons(chosen);
}

void RejectionReasonsDialog::confirm()
{
    // Commits an edit still open in the grid, so a tick just clicked is in the model before
    // chosenText reads it.
    m_grid->finishEditing();
    // When the guarded write fails, the error is shown, the dialog stays open and the ticks are
    // kept for another try.
    if (!RunGuarded(this, [&] { review::SaveRejectionReasons(m_data.project(), m_bidder, chosenText()); }))
        return;
    accept();
}

} // namespace bidreview::ui
