#pragma once

#include "store/SqlValue.h"

#include <QString>

namespace bidreview::store {
class Database;
class RowSet;
class Statement;
} // namespace bidreview::store

namespace bidreview::ui {

class GridView;
class RowSource;

struct FillOptions
{
    bool clearFirst = true;
    // Fields whose values are kept with each row's marker (RowMarker::extra1..3).
    QString extraField1;
    QString extraField2;
    QString extraField3;
    // An empty result leaves the header and two empty rows.
    bool onlyWhenRows = false;
    // Column that gets the row numbers 1, 2, ...; screens pass 0. -1: none.
    int numberColumn = -1;
};

struct GroupedFillOptions
{
    QString groupKeyField;
    bool onlyWhenRows = false;
    bool clearFirst = true;
    QString flagField; // a row whose flag is 0 gets marker kind 3
    QString subgroupCaptionField;
    QString groupCaptionField;
    QString subgroupKeyField; // empty: no subgroups
};

// Fills the grid from a query result by its layout: column 0's field is each row's key, every other
// shown column shows its field, ticked, as a button or as text formatted by its decimals. Columns
// that are summed get an empty row and a total row at the end.
void FillGrid(GridView& grid, RowSource& rows, const FillOptions& options = {});
void FillGrid(GridView& grid, store::Statement& rows, const FillOptions& options = {});
void FillGrid(GridView& grid, const store::RowSet& rows, const FillOptions& options = {});
// Runs the query and fills from it as it steps, without holding the result in memory twice.
void FillGrid(GridView& grid, store::Database& db, const QString& sql, const store::SqlParams& params = {},
              const FillOptions& options = {});

// As FillGrid, with a header row (marker kind 1) before each new group key and, when asked, a
// header row (kind 2) before each new subgroup key; each group collapses to its header.
void FillGroupedGrid(GridView& grid, RowSource& rows, const GroupedFillOptions& options);
void FillGroupedGrid(GridView& grid, const store::RowSet& rows, const GroupedFillOptions& options);
void FillGroupedGrid(GridView& grid, store::Database& db, const QString& sql, const store::SqlParams& params,
                     const GroupedFillOptions& options);

} // namespace bidreview::ui
