/*
 * Runs statements through Database, catching only DatabaseError; other exceptions still propagate.
 */
#include "store/RunSql.h"

#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/RowSet.h"

namespace bidreview::store {

bool RunSql(Database& db, const QString& sql, const SqlParams& params)
{
    if (sql.trimmed().isEmpty())
        return false;
    try {
        db.execute(sql, params);
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

bool RunSql(Database& db, RowSet& rows, const QString& sql, const SqlParams& params)
{
    // Cleared first, so a blank statement also leaves rows empty.
    rows = RowSet();
    if (sql.trimmed().isEmpty())
        return false;
    try {
        rows = db.query(sql, params);
        // A query that succeeds with no rows also returns false, though rows then holds its column
        // names.
        return !rows.isEmpty();
    } catch (const DatabaseError&) {
        rows = RowSet();
        return false;
    }
}

} // namespace bidreview::store
