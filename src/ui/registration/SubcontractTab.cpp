/*
 * Shows the general contracting service fees of the control price in a grid, grouped by single
 * project, and stores the subcontract value typed into the FBZJ column. fill runs the fee query
 * for the control price and hands the statement to FillGrouped, which starts a group with a header
 * row each time DXGCID changes. An edited cell reaches onCellEdited, which writes the value to the
 * database before showing it formatted. A layout edit in the grid refills the whole tab.
 */
#include "registration/SubcontractTab.h"
#include "registration/SubcontractValue.h"
#include "shell/GuardedAction.h"

#include "core/NumberParse.h"
#include "grid/CellText.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "grid/RowBuilder.h"
#include "grid/RowSource.h"
#include "registration/ControlProject.h"
#include "registration/ControlProjectLists.h"
#include "shell/Messages.h"
#include "store/DataModule.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/Statement.h"

#include <QVBoxLayout>
#include <optional>

namespace bidreview::ui {

namespace {

const QString kFeeName = QStringLiteral("总承包服务费");

// Groups follow the order of the query's rows: a new header starts whenever DXGCID differs from
// the previous row's, so rows of one single project that are not adjacent give two groups. Each
// group records its header row and its last row. For example, headers at rows 0 and 3 with two fee
// rows between them give a first group of {0, 2}.
void FillGrouped(GridView& grid, RowSource& source)
{
    // Any open editor is closed before the rows are taken, so it cannot write into rows about to
    // be replaced.
    grid.finishEditing();
    GridModel& model = *grid.gridModel();
    GridRows rows = model.takeRows();
    const RowBuilder builder(grid, source, RowBuilder::Numbers::FromOneDecimal);
    const int groupKey = source.columnIndex(QStringLiteral("DXGCID"));
    const int caption = source.columnIndex(QStringLiteral("DXGCMC"));
    const int rowKey = source.columnIndex(model.column(0).xmlAttrName);
    std::vector<GridGroup> groups;
    // Empty before the first row, so the first row always opens a group whatever its key.
    std::optional<QString> group;
    while (source.next()) {
        const QString key = StoredText(source, groupKey);
        if (group != key) {
            group = key;
            if (!groups.empty())
                groups.back().lastRow = rows.count() - 1;
            // First and last row are equal for now; the last row is corrected when the next group
            // starts or after the loop.
            groups.push_back({rows.count(), rows.count(), false});
            const int header = rows.append();
            rows.setSignKey(header, RowSignKind::GroupHeader, QStringView(key));
            if (rows.width() > 1)
                rows.setText(header, 1, StoredText(source, caption));
        }
        // A row whose key column is missing or null adds no data row, so its group keeps only the
        // header.
        if (rowKey < 0 || source.type(rowKey) == FieldType::Null)
            continue;
        const int row = builder.append(rows, source);
        rows.setSignKey(row, RowSignKind::Data, QStringView(StoredText(source, rowKey)));
    }
    if (!groups.empty())
        groups.back().lastRow = rows.count() - 1;
    // An empty result still gets one blank row before the total row.
    if (rows.isEmpty())
        rows.append(1);
    AppendTotalRow(grid, rows);
    model.setRows(std::move(rows));
    grid.setGroups(std::move(groups));
}

} // namespace

SubcontractTab::SubcontractTab(ScreenContext context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("tsFBZJ"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    m_grid = new GridView(QStringLiteral("asgFBZJ"), this);
    m_grid->setMarkerKindColors(true);
    m_grid->setEnterNavigation(true);
    layout->addWidget(m_grid, 1);
    connect(m_grid, &GridView::cellEdited, this, &SubcontractTab::onCellEdited);
    connect(m_grid, &GridView::layoutEdited, this, &SubcontractTab::fill);
}

void SubcontractTab::fill()
{
    RunGuarded(this, [&] {
        store::Database& db = m_context.data.project();
        const review::BoundSql query =
            registration::SubcontractFeesQuery(registration::ControlPriceId(db), kFeeName);
        store::Statement statement(db, query.sql);
        statement.bindAll(query.params);
        StatementSource source(statement);
        FillGrouped(*m_grid, source);
    });
}

void SubcontractTab::onCellEdited(int row, int column)
{
    GridModel& model = *m_grid->gridModel();
    const RowMarker* sign = model.rowSign(row);
    // Only rows with a marker that is not a header and has a positive key, and only the FBZJ
    // column, are stored; every other edit is left as typed.
    if (!sign || sign->isHeader() || sign->keyValue() <= 0 ||
        model.column(column).xmlAttrName.compare(QLatin1String("FBZJ"), Qt::CaseInsensitive) != 0)
        return;
    // What is not a number counts as 0, as in every amount cell of the program.
    const double value = core::ParseFloat(model.text(row, column).trimmed());
    // When the write throws, RunGuarded returns false and the cell keeps the text as typed rather
    // than the formatted number.
    if (!RunGuarded(this, [&] {
            registration::SetSubcontractValue(m_context.data.project(), sign->keyValue(), value);
        }))
        return;
    // The stored value is shown again with the column's decimal places, so the cell matches what
    // was written.
    model.setText(row, column, NumberText(value, model.column(column).Decimal));
}

} // namespace bidreview::ui
