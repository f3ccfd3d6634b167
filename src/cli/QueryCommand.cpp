/*
 * Runs one read-only SQL statement and prints the rows it returns as JSON. CommandQuery picks the
 * form from the arguments: two arguments without --db go to QueryProject as a project id and SQL,
 * while --db with one argument goes through ResolveDatabasePath to RunReadOnlyQuery.
 * RunReadOnlyQuery checks that the file exists, opens it read-only, prepares the statement and
 * refuses any statement that would write, and only then reads every row.
 */
#include "CliContext.h"
#include "Commands.h"
#include "JsonRows.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/RowSet.h"
#include "store/Statement.h"

#include <QDir>
#include <QFileInfo>

namespace bidreview::cli {

namespace {

// Relative paths are taken from the home folder.
QString ResolveDatabasePath(const CliContext& context, const QString& path)
{
    // For example, "data/x.db" becomes the file data/x.db inside the home folder, and an absolute
    // path is passed through unchanged.
    return QDir::isAbsolutePath(path) ? path : context.home.filePath(path);
}

} // namespace

int RunReadOnlyQuery(CliContext& context, const QString& path, const QString& sql)
{
    // A missing path, or one that is not a regular file, is reported here, before any database
    // connection is attempted.
    if (!QFileInfo(path).isFile())
        throw store::DatabaseError(
            QStringLiteral("no such database file: %1").arg(QDir::toNativeSeparators(path)));
    store::Database db(path, store::Database::Mode::ReadOnly);
    store::Statement statement(db, sql);
    // Two guards apply: the connection is opened read-only, and the prepared statement is checked
    // here before a single row is read.
    if (!statement.isReadOnly())
        throw UsageError{QStringLiteral("query runs read-only statements only")};
    context.out << RowsToJson(store::RowSet::readAll(statement)) << "\n";
    return 0;
}

int CommandQuery(CliContext& context)
{
    const QStringList& args = context.args;
    const QString dbPath = context.options.value("db").value_or(QString());
    // Examples: `query 1 "select …"` goes to the project, and `query --db f.db "select …"` goes to
    // the file. Both `query 1` and a --db with an empty value or with two arguments fall through
    // to the usage error.
    if (!context.options.isSet("db") && args.size() == 2)
        return QueryProject(context, args.at(0), args.at(1));
    if (dbPath.isEmpty() || args.size() != 1)
        throw UsageError{QStringLiteral("usage: bidreview-cli [--home DIR] query (--db FILE | GCID) SQL")};
    return RunReadOnlyQuery(context, ResolveDatabasePath(context, dbPath), args.first());
}

const CommandInfo& QueryCommand()
{
    static const CommandInfo info{
        "query",
        CommandQuery,
        "query (--db FILE | GCID) SQL  one read-only statement on a database file or a project, rows as JSON",
        {{"db", "FILE", "a database file instead of a registered project"}},
        "bidreview-cli query 1 \"select TBRID, TBRMC from TBR\""};
    return info;
}

} // namespace bidreview::cli
