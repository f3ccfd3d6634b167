/*
 * Shows the control list and one bidder's consumption list side by side, with their scroll
 * positions linked. Selecting a control row selects its partner row in the bidder grid; selecting
 * a bidder row selects the row with the same index in the control grid. Control quantities are
 * coloured magenta when the row has no valid partner, and in the error colour when they exceed the
 * partner's quantity at the column's decimals. showLists stores both lists for the styler and the
 * selection handlers, and m_syncing stops one grid's selection change from echoing back.
 */
#include "review/unreasonable/ConsumptionGrids.h"

#include "grid/CellText.h"
#include "grid/GridFill.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "grid/RowSource.h"
#include "review/ReviewGrids.h"
#include "review/consumption/ConsumptionFindings.h"
#include "review/consumption/PairConsumption.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

// A field's position here is the column number that value() answers for.
const QStringList kFields{u"idx"_s, u"bh"_s, u"mc"_s, u"gg"_s, u"dw"_s, u"sl"_s};

// A consumption list as rows for FillGrid: the position from 1 is the row key.
class ConsumptionSource final : public RowSource
{
  public:
    explicit ConsumptionSource(const review::ConsumptionList& list) : m_list(list) {}
    // The row starts at -1 so the first next() lands on row 0; an empty list yields no rows.
    bool next() override { return ++m_row < m_list.size(); }
    // Lookup is by lowercased field name; an unknown field gives -1.
    int columnIndex(const QString& field) const override { return int(kFields.indexOf(field.toLower())); }
    QVariant value(int column) const override
    {
        const review::ConsumptionEntry& e = m_list.at(m_row);
        switch (column) {
        case 0:
            // The idx column is the 1-based position, e.g. list entry 0 shows as 1.
            return m_row + 1;
        case 1:
            return e.code;
        case 2:
            return e.name;
        case 3:
            return e.size;
        case 4:
            return e.unit;
        case 5:
            return e.quantity;
        default:
            return {};
        }
    }

  private:
    // Holds a reference, so the source must not outlive the list; Fill uses it only within its own
    // call.
    const review::ConsumptionList& m_list;
    qsizetype m_row = -1;
};

void Fill(GridView& grid, const review::ConsumptionList& list)
{
    ConsumptionSource source(list);
    FillOptions options;
    options.numberColumn = list.isEmpty() ? -1 : 0; // spare rows carry no number
    FillGrid(grid, source, options);
}

// Uses the "sl" column's Decimal setting, or kConsumptionDecimals when there is no such column or
// the setting is negative.
int QuantityDecimals(const GridView& grid)
{
    const int column = ColumnOfField(grid, u"sl"_s);
    const int decimals = column >= 0 ? grid.gridModel()->column(column).Decimal : -1;
    return decimals >= 0 ? decimals : review::kConsumptionDecimals;
}

// Rows out of range, such as a partner of -1, leave the selection unchanged.
void SelectRow(GridView& grid, int row)
{
    if (row >= 0 && row < grid.gridModel()->rowCount())
        grid.selectRow(row);
}

QWidget* Titled(const QString& caption, GridView* grid, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(caption, box));
    grid->setParent(box);
    layout->addWidget(grid, 1);
    return box;
}

} // namespace

ConsumptionGrids::ConsumptionGrids(const QString& controlCaption, const QString& controlGrid,
                                   const QString& bidderCaption, const QString& bidderGrid, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_control = new GridView(controlGrid, this);
    m_bidder = new GridView(bidderGrid, this);
    // Only one row at a time can be selected in either grid.
    for (GridView* grid : {m_control, m_bidder}) {
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setStretchField(u"mc"_s);
    }
    layout->addWidget(Titled(controlCaption, m_control, this), 1);
    layout->addWidget(Titled(bidderCaption, m_bidder, this), 1);
    m_control->setCellStyler(
        [this](int row, int column, CellStyle& style) { styleControlCell(row, column, style.foreground); });
    // Each scroll bar drives the other. setValue with an unchanged value emits nothing, so the
    // pair does not loop.
    connect(m_control->verticalScrollBar(), &QScrollBar::valueChanged, m_bidder->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(m_bidder->verticalScrollBar(), &QScrollBar::valueChanged, m_control->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(m_control->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { controlRowChanged(current.row()); });
    connect(m_bidder->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { bidderRowChanged(current.row()); });
}

void ConsumptionGrids::showLists(review::ConsumptionList control, review::ConsumptionList bidder)
{
    m_controlList = std::move(control);
    m_bidderList = std::move(bidder);
    // Refilling can move the current row; m_syncing keeps that from selecting rows in the other
    // grid.
    m_syncing = true;
    Fill(*m_control, m_controlList);
    Fill(*m_bidder, m_bidderList);
    m_syncing = false;
}

void ConsumptionGrids::styleControlCell(int row, int column, QColor& foreground) const
{
    // Only quantity cells of rows within the control list are coloured.
    if (row < 0 || row >= m_controlList.size() || !IsFieldColumn(*m_control, column, u"sl"_s))
        return;
    const review::ConsumptionEntry& entry = m_controlList.at(row);
    if (entry.partner < 0 || entry.partner >= m_bidderList.size()) {
        foreground = Qt::magenta;
        return;
    }
    const int decimals = QuantityDecimals(*m_control);
    // Quantities are compared after rounding. With 2 decimals, 1.004 against 1.001 gives 100 and
    // 100, so no colour. With 1.006 against 1.001, 101 is greater than 100, so the cell gets the
    // error colour.
    const double scale = std::pow(10.0, decimals);
    if (std::round(entry.quantity * scale) > std::round(m_bidderList.at(entry.partner).quantity * scale))
        foreground = m_control->gridModel()->colors().error;
}

void ConsumptionGrids::controlRowChanged(int row)
{
    // An out-of-range partner is passed through, and SelectRow then ignores it.
    if (m_syncing || row < 0 || row >= m_controlList.size())
        return;
    m_syncing = true;
    SelectRow(*m_bidder, m_controlList.at(row).partner);
    m_syncing = false;
}

void ConsumptionGrids::bidderRowChanged(int row)
{
    if (m_syncing)
        return;
    m_syncing = true;
    // The same row index is selected in the control grid, not the control entry whose partner this
    // row is.
    SelectRow(*m_control, row);
    m_syncing = false;
}

QComboBox* MakePairingChoice(QWidget* parent)
{
    auto* choice = new QComboBox(parent);
    choice->setObjectName(u"cbHLDYFS"_s);
    choice->addItems(review::ConsumptionPairingCaptions());
    // The default pairing's enum value is used as the caption's position in the list.
    choice->setCurrentIndex(int(review::kDefaultConsumptionPairing));
    return choice;
}

} // namespace bidreview::ui
