#pragma once

#include <QString>
#include <QtGlobal>

namespace bidreview::store {

class Database;

// One review decision as the engine function that made it describes it. Written into PSJL by
// RecordDecision inside the caller's unit of work, so a failed action records nothing.
struct Decision
{
    QString action = {};      // what was done, as the user names it: "设为废标", "否决勾选", ...
    QString stage = {};       // the stage code (rejection code) or empty
    qint64 bidder = 0;        // TBRID; 0 when the decision concerns no single bidder
    QString objectTable = {}; // the table and key of the object changed, e.g. "FBFX", "1234"
    QString objectKey = {};
    QString before = {}; // the value before and after, as text; a bulk action writes its summary in after
    QString after = {};
    QString reason = {};
};

// The name the record writes for the decisions made on this connection (the session's user).
// Kept with the connection, not in the file; without one the system user's name is written.
void SetDecisionUser(Database& db, const QString& user);
QString DecisionUser(Database& db);

// The user written for connections that name none: the command line names itself here once, before any
// command, so that the commands opening a project outside a session (demo, bidder add, ...) record the same
// user as the others. Without one, the system user's name.
void SetDefaultDecisionUser(const QString& user);

// The user of a command-line session: "命令行" and the system user.
QString CommandLineUser();

// Appends one row to the record, chained to the row before. Call it inside the action's unit of work.
void RecordDecision(Database& db, const Decision& decision);

} // namespace bidreview::store
