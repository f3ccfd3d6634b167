#pragma once

#include "store/SqlValue.h"

#include <QString>

namespace bidreview::store {

class Database;
class RowSet;

// The quiet statement runner for callers that only need to know whether a statement worked:
// every database error becomes false and nothing is reported. A statement that is empty
// after trimming is false at once.

// Runs a statement that returns no rows; true when it ran.
bool RunSql(Database& db, const QString& sql, const SqlParams& params = {});
// Replaces rows with the statement's result; true when it returned at least one row.
// On failure rows is left empty.
bool RunSql(Database& db, RowSet& rows, const QString& sql, const SqlParams& params = {});

} // namespace bidreview::store
