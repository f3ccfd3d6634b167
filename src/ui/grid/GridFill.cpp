/*
 * Loads query rows into a grid. FillGrid pulls each row from a RowSource through a RowBuilder and
 * stores the row's key and up to three extra fields in its marker. It then numbers the rows and
 * adds the total row, and hands all rows to the model in a single setRows call. The other
 * overloads wrap a statement, a held result set, or SQL text with its parameters as a RowSource.
 */
#include "grid/GridFill.h"

#include "grid/CellText.h"
#include "grid/GridView.h"
#include "grid/RowBuilder.h"
#include "grid/RowSource.h"
#include "store/Database.h"
#include "store/Statement.h"

namespace bidreview::ui {

namespace {

// Source column indices for the marker's key and extras; -1 means the field is absent, and that
// part is skipped.
struct SignFields
{
    int key = -1;
    int extra1 = -1;
    int extra2 = -1;
    int extra3 = -1;
};

// Keeps the key's type: integers are stored as numbers, NULL as an empty string view, and other
// values as text, taken from the raw UTF-8 when the source has it and from StoredText otherwise.
void SetKey(GridRows& rows, int row, int kind, const RowSource& source, int field)
{
    const FieldValue key = field >= 0 ? source.field(field) : FieldValue();
    switch (key.type) {
    case FieldType::Integer:
        rows.setSignKey(row, kind, key.integer);
        return;
    case FieldType::Null:
        rows.setSignKey(row, kind, QStringView());
        return;
    default:
        if (key.utf8.data())
            rows.setSignKey(row, kind, key.utf8);
        else
            rows.setSignKey(row, kind, QStringView(StoredText(source, field)));
    }
}

void SetSign(GridRows& rows, int row, const RowSource& source, const SignFields& fields)
{
    SetKey(rows, row, RowSignKind::Data, source, fields.key);
    const int extras[] = {fields.extra1, fields.extra2, fields.extra3};
    for (int i = 0; i < 3; ++i) {
        if (extras[i] >= 0)
            rows.setSignExtra(row, i, StoredText(source, extras[i]));
    }
}

void NumberRows(GridRows& rows, int column)
{
    // numberColumn -1 (the default), or a column past the layout's width, leaves the rows
    // unnumbered.
    if (column < 0 || column >= rows.width())
        return;
    for (int r = 0; r < rows.count(); ++r)
        rows.setInteger(r, column, r + 1);
}

} // namespace

void FillGrid(GridView& grid, RowSource& source, const FillOptions& options)
{
    grid.finishEditing();
    GridModel& model = *grid.gridModel();
    // Without clearFirst, the rows already shown before the totals are kept and the new rows
    // follow them.
    GridRows rows = options.clearFirst ? model.takeRows() : RowsBeforeTotals(grid);
    const RowBuilder builder(grid, source, RowBuilder::Numbers::FromZeroDecimals);
    const SignFields fields{source.columnIndex(model.column(0).xmlAttrName),
                            source.columnIndex(options.extraField1), source.columnIndex(options.extraField2),
                            source.columnIndex(options.extraField3)};
    while (source.next()) {
        const int row = builder.append(rows, source);
        SetSign(rows, row, source, fields);
    }
    // An empty result still shows spare rows: one, or two with onlyWhenRows.
    if (rows.isEmpty())
        rows.append(options.onlyWhenRows ? 2 : 1);
    // Every row is numbered, spare rows included, before the total row is appended, so the total
    // row gets no number.
    NumberRows(rows, options.numberColumn);
    AppendTotalRow(grid, rows);
    model.setRows(std::move(rows));
    // Without clearFirst, the grid's existing groups are set again over the new rows.
    grid.setGroups(options.clearFirst ? std::vector<GridGroup>() : grid.groups());
}

void FillGrid(GridView& grid, store::Statement& rows, const FillOptions& options)
{
    StatementSource source(rows);
    FillGrid(grid, source, options);
}

void FillGrid(GridView& grid, const store::RowSet& rows, const FillOptions& options)
{
    RowSetSource source(rows);
    FillGrid(grid, source, options);
}

void FillGrid(GridView& grid, store::Database& db, const QString& sql, const store::SqlParams& params,
              const FillOptions& options)
{
    store::Statement statement(db, sql);
    statement.bindAll(params);
    FillGrid(grid, statement, options);
}

} // namespace bidreview::ui
