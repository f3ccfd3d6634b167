/*
 * Lets the user pick, from the list the calling screen supplies, the bidder item whose
 * control-price link is exchanged with the current one. load runs the caller's statement through
 * FilterRelinkList with the chosen column and the typed text, fills the grid and selects its first
 * row. showFeatures shows the focused row's TXMTZ text below the grid. confirm builds both sides
 * from the request and the chosen row and hands them to RelinkBillItem in the mode taken from the
 * screen code. Every filter edit and layout edit reloads the list.
 */
#include "matching/RelinkBillItemDialog.h"
#include "shell/GuardedAction.h"

#include "grid/FeatureSegments.h"
#include "grid/GridFill.h"
#include "grid/GridView.h"
#include "grid/ScreenLayouts.h"
#include "matching/GridChoice.h"
#include "shell/Messages.h"
#include "shell/OkCancelRow.h"
#include "store/DataModule.h"
#include "store/Database.h"
#include "store/DatabaseError.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace bidreview::ui {

namespace {

// The bidder columns the filter offers, in the order of the list "选择列名:".
const QString kFilterColumns[] = {QStringLiteral("B.XMBM"), QStringLiteral("B.XMMC")};

} // namespace

bool RunRelinkBillItemDialog(QWidget* parent, store::DataModule& data, int screenCode,
                             const RelinkRequest& request)
{
    RelinkBillItemDialog dialog(data, screenCode, request, parent);
    return dialog.exec() == QDialog::Accepted;
}

RelinkBillItemDialog::RelinkBillItemDialog(store::DataModule& data, int screenCode, RelinkRequest request,
                                           QWidget* parent)
    : QDialog(parent), m_data(data), m_request(std::move(request)),
      m_mode(matching::RelinkModeForScreen(screenCode))
{
    setObjectName(QStringLiteral("TfrmJHBH"));
    setWindowTitle(QStringLiteral("手动对应清单编号"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("选择列名:"), this));
    m_column = new QComboBox(this);
    m_column->addItems({QStringLiteral("清单编号"), QStringLiteral("项目名称")});
    // Filtering by name is the starting choice.
    m_column->setCurrentIndex(1);
    filter->addWidget(m_column);
    m_filter = new QLineEdit(this);
    filter->addWidget(m_filter, 1);

    m_grid = new GridView(QStringLiteral("asgJHBH"), this);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_features = new QPlainTextEdit(this);
    m_features->setReadOnly(true);
    m_features->setMaximumHeight(90);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(m_grid, 1);
    layout->addWidget(new QLabel(QStringLiteral("投标人项目特征"), this));
    layout->addWidget(m_features);
    const OkCancelButtons buttons = AddOkCancelRow(*this, *layout);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;

    connect(m_ok, &QPushButton::clicked, this, &RelinkBillItemDialog::confirm);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &RelinkBillItemDialog::confirm);
    connect(m_grid, &GridView::layoutEdited, this, &RelinkBillItemDialog::load);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &RelinkBillItemDialog::showFeatures);
    connect(m_filter, &QLineEdit::textChanged, this, &RelinkBillItemDialog::load);
    // A text typed for codes means nothing for names: a new column starts from the whole list.
    connect(m_column, &QComboBox::currentIndexChanged, m_filter, &QLineEdit::clear);

    QString error;
    if (!LoadGridLayouts(*this, m_data.home().gridLayoutPath(), &error))
        ShowError(this, error);
    load();
    resize(PickListDialogWidth(*m_grid, 640, 1100), 520);
}

RelinkBillItemDialog::~RelinkBillItemDialog()
{
    SaveGridLayouts(*this, m_data.home().gridLayoutPath());
}

void RelinkBillItemDialog::load()
{
    // Any index other than 0, including -1 when the list is empty, falls back to the names column.
    const int column = m_column->currentIndex() == 0 ? 0 : 1;
    // Emptied first, so a failed query leaves an empty grid instead of the previous rows.
    m_rows = store::RowSet();
    RunGuarded(this, [&] {
        const matching::FilteredStatement list = matching::FilterRelinkList(
            m_request.listSql, m_request.listParams, kFilterColumns[column], m_filter->text());
        m_rows = m_data.project().query(list.sql, list.params);
    });
    FillOptions options;
    options.numberColumn = 0;
    FillGrid(*m_grid, m_rows, options);
    if (m_rows.count() > 0)
        m_grid->selectGridRow(0);
    // Called directly because selecting row 0 may leave the current row unchanged, and an empty
    // list must still clear the memo.
    showFeatures();
}

void RelinkBillItemDialog::showFeatures()
{
    const int row = m_grid->currentRow();
    // A current row outside m_rows, such as -1 with nothing focused, shows an empty memo.
    const QString features = row >= 0 && row < m_rows.count()
                                 ? m_rows.valueAt(row, QStringLiteral("TXMTZ")).toString()
                                 : QString();
    m_features->setPlainText(FeatureLines(features));
}

int RelinkBillItemDialog::chosenRow() const
{
    const int row = m_grid->currentRow();
    // A focused row that is not selected, for example after a Ctrl+click deselects it, counts as
    // no choice.
    if (row < 0 || row >= m_rows.count() || !m_grid->selectionModel()->isSelected(m_grid->currentIndex()))
        return -1;
    return row;
}

matching::RelinkSide RelinkBillItemDialog::sideOf(int row) const
{
    // The four fields are read by name, which is why the list statement must provide them.
    return {m_rows.valueAt(row, QStringLiteral("TQDID")), m_rows.valueAt(row, QStringLiteral("DYID")),
            m_rows.valueAt(row, QStringLiteral("ZHDJ")), m_rows.valueAt(row, QStringLiteral("GCSL"))};
}

void RelinkBillItemDialog::confirm()
{
    const int row = chosenRow();
    if (row < 0 || m_rows.count() <= 1)
        return;
    const matching::RelinkSide chosen = sideOf(row);
    // The current side has no DYID of its own; its price and quantity come from the calling
    // screen's row.
    const matching::RelinkSide current{m_request.currentItem, QVariant(), m_request.controlPrice,
                                       m_request.controlQuantity};
    // Picking the current item again does nothing. When either side has no bidder item, the
    // exchange still runs.
    if (!chosen.bidderItem.isNull() && !current.bidderItem.isNull() &&
        chosen.bidderItem.toLongLong() == current.bidderItem.toLongLong())
        return;
    if (!RunGuarded(this, [&] {
            // A statement that fails is skipped by the exchange itself; the list is reloaded either way.
            matching::RelinkBillItem(m_data.project(), m_mode, current, chosen);
        }))
        return;
    // Reached only when the guarded call did not fail, so OK tells the caller to reload.
    accept();
}

} // namespace bidreview::ui
