/*
 * Fills a grid with grouped rows. A header row is inserted each time the group key, or the
 * subgroup key when one is set, differs from that of the source row before. The source must
 * therefore come ordered by group and subgroup; a key that comes back later opens a new group.
 * Data rows carry the row key and a kind that marks rows whose flag field reads zero. Each group's
 * row span is recorded so the grid can fold it. Two wrappers bring a RowSet or an SQL statement
 * onto the same RowSource path.
 */
#include "grid/CellText.h"
#include "grid/GridFill.h"
#include "grid/GridView.h"
#include "grid/RowBuilder.h"
#include "grid/RowSource.h"
#include "store/Database.h"
#include "store/Statement.h"

#include <optional>

namespace bidreview::ui {

namespace {

struct GroupFields
{
    // Source column indexes of the option fields and of column 0's field. -1 marks an absent
    // field, which TextOf reads as empty text.
    int key, caption, subKey, subCaption, flag, rowKey;
};

QString TextOf(const RowSource& source, int column)
{
    return column >= 0 ? StoredText(source, column) : QString();
}

void AppendHeader(GridRows& rows, const QString& key, int kind, const QString& caption)
{
    // A header row takes its key as marker and its caption in column 1; column 0 is left to the
    // group sign.
    const int row = rows.append();
    rows.setSignKey(row, kind, QStringView(key));
    if (rows.width() > 1)
        rows.setText(row, 1, caption);
}

// A flag that reads 0 (a null included) marks the row as flagged.
bool IsFlagged(const RowSource& source, int flag)
{
    if (flag < 0)
        return false;
    switch (source.type(flag)) {
    case FieldType::Integer:
        return source.integer(flag) == 0;
    case FieldType::Real:
        return source.real(flag) == 0;
    case FieldType::Null:
        return true;
    default: {
        const QString text = source.text(flag).trimmed();
        bool isNumber = false;
        const qint64 number = text.toLongLong(&isNumber);
        // Text that parses as an integer is flagged when it is 0; other text is flagged when
        // IsTicked rejects it.
        return isNumber ? number == 0 : !IsTicked(QVariant(text));
    }
    }
}

// Each group reaches to the row before the next group's header.
void CloseGroups(std::vector<GridGroup>& groups, int lastDataRow)
{
    // E.g. headers at 0, 4 and 9 with last data row 12 give spans 0–3, 4–8 and 9–12.
    for (size_t i = 0; i < groups.size(); ++i)
        groups[i].lastRow = i + 1 < groups.size() ? groups[i + 1].headerRow - 1 : lastDataRow;
}

} // namespace

void FillGroupedGrid(GridView& grid, RowSource& source, const GroupedFillOptions& options)
{
    grid.finishEditing();
    GridModel& model = *grid.gridModel();
    // clearFirst takes the model's rows out. Otherwise new rows follow the existing ones, with the
    // trailing blank and total rows dropped.
    GridRows rows = options.clearFirst ? model.takeRows() : RowsBeforeTotals(grid);
    const RowBuilder builder(grid, source, RowBuilder::Numbers::FromOneDecimal);
    const GroupFields f{
        source.columnIndex(options.groupKeyField),    source.columnIndex(options.groupCaptionField),
        source.columnIndex(options.subgroupKeyField), source.columnIndex(options.subgroupCaptionField),
        source.columnIndex(options.flagField),        source.columnIndex(model.column(0).xmlAttrName)};
    const bool subgroups = !options.subgroupKeyField.isEmpty();
    std::vector<GridGroup> groups;
    // Kept groups whose header row fell outside the trimmed rows are dropped; CloseGroups
    // recomputes the ends of the rest.
    for (const GridGroup& kept : options.clearFirst ? std::vector<GridGroup>() : grid.groups()) {
        if (kept.headerRow < rows.count())
            groups.push_back(kept);
    }
    std::optional<QString> group;
    std::optional<QString> subgroup;
    while (source.next()) {
        const QString key = TextOf(source, f.key);
        // The optional tells "no group yet" apart from an empty key, so the first row always opens
        // a group.
        if (!group || *group != key) {
            group = key;
            subgroup.reset();
            groups.push_back({rows.count(), 0, false});
            AppendHeader(rows, key, RowSignKind::GroupHeader, TextOf(source, f.caption));
        }
        const QString subKey = TextOf(source, f.subKey);
        // The subgroup is reset on every new group, so the same subgroup key under a new group
        // still gets its own header.
        if (subgroups && (!subgroup || *subgroup != subKey)) {
            subgroup = subKey;
            AppendHeader(rows, subKey, RowSignKind::SubgroupHeader, TextOf(source, f.subCaption));
        }
        const int row = builder.append(rows, source);
        const int kind = IsFlagged(source, f.flag) ? RowSignKind::FlaggedData : RowSignKind::Data;
        rows.setSignKey(row, kind, QStringView(TextOf(source, f.rowKey)));
    }
    // With no rows the grid still shows blank rows: two with onlyWhenRows, one otherwise.
    if (rows.isEmpty())
        rows.append(options.onlyWhenRows ? 2 : 1);
    // Called before the total rows are appended, so the last group ends on the last data row.
    CloseGroups(groups, rows.count() - 1);
    AppendTotalRow(grid, rows);
    model.setRows(std::move(rows));
    // Groups are set after the rows, so their spans and hidden rows land on the new rows.
    grid.setGroups(std::move(groups));
}

void FillGroupedGrid(GridView& grid, const store::RowSet& rows, const GroupedFillOptions& options)
{
    RowSetSource source(rows);
    FillGroupedGrid(grid, source, options);
}

void FillGroupedGrid(GridView& grid, store::Database& db, const QString& sql, const store::SqlParams& params,
                     const GroupedFillOptions& options)
{
    store::Statement statement(db, sql);
    statement.bindAll(params);
    StatementSource source(statement);
    FillGroupedGrid(grid, source, options);
}

} // namespace bidreview::ui
