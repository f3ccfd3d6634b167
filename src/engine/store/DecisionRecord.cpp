/*
 * Appends rows to the PSJL decision record and keeps the name written as their user.
 * RecordDecision gathers the next number, the UTC and local times, the user from DecisionUser, the
 * bidder's name and the caller's fields. It then chains them to the last row's hash with
 * DecisionHash and inserts all fifteen columns in one statement. The user comes from a temporary
 * table on the connection; failing that, from a process-wide default guarded by a mutex; failing
 * that, from the system user name.
 */
#include "store/DecisionRecord.h"

#include "core/FileSync.h"
#include "store/Database.h"
#include "store/DecisionChain.h"

#include <QDateTime>
#include <QMutex>
#include <QVariant>

namespace bidreview::store {

namespace {

// A temporary table lives with the connection only: the session's user never reaches the file.
void EnsureUserTable(Database& db)
{
    db.executeScript(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS PSJL_YH (YH TEXT NOT NULL)"));
}

QString BidderName(Database& db, qint64 bidder)
{
    // A bidder of 0 names no one, so the name is empty without a query; a TBRID with no TBR row
    // also reads as empty.
    if (bidder == 0)
        return {};
    return db.scalar(QStringLiteral("SELECT TBR FROM TBR WHERE TBRID=?1"), {bidder}).toString();
}

QString PreviousHash(Database& db)
{
    const QVariant hash = db.scalar(QStringLiteral("SELECT HASH FROM PSJL ORDER BY XH DESC LIMIT 1"));
    // An empty record chains to FirstDecisionHash, the same starting point VerifyDecisionChain
    // uses.
    return hash.isNull() ? FirstDecisionHash() : hash.toString();
}

// The sequence goes on from the highest number ever written, so a removed last row leaves a gap.
qint64 NextNumber(Database& db)
{
    // Example: a sequence of 7 with a max XH of 5 gives 8; no rows and no sequence row give 1.
    const QVariant last = db.scalar(
        QStringLiteral("SELECT max(coalesce((SELECT seq FROM sqlite_sequence WHERE name='PSJL'), 0), "
                       "coalesce((SELECT max(XH) FROM PSJL), 0))"));
    return last.toLongLong() + 1;
}

QMutex g_defaultUserLock;
QString g_defaultUser;

QString DefaultDecisionUser()
{
    const QMutexLocker lock(&g_defaultUserLock);
    // An empty default counts as none set, so the system user's name is used.
    return g_defaultUser.isEmpty() ? core::SystemUserName() : g_defaultUser;
}

} // namespace

void SetDefaultDecisionUser(const QString& user)
{
    const QMutexLocker lock(&g_defaultUserLock);
    g_defaultUser = user;
}

void SetDecisionUser(Database& db, const QString& user)
{
    EnsureUserTable(db);
    // Cleared first, so the table holds at most one user and the LIMIT 1 read in DecisionUser gets
    // the latest one.
    db.execute(QStringLiteral("DELETE FROM temp.PSJL_YH"));
    db.execute(QStringLiteral("INSERT INTO temp.PSJL_YH (YH) VALUES (?1)"), {user});
}

QString DecisionUser(Database& db)
{
    EnsureUserTable(db);
    const QVariant user = db.scalar(QStringLiteral("SELECT YH FROM temp.PSJL_YH LIMIT 1"));
    return user.isNull() ? DefaultDecisionUser() : user.toString();
}

QString CommandLineUser()
{
    return QStringLiteral("命令行 ") + core::SystemUserName();
}

void RecordDecision(Database& db, const Decision& decision)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The field order is the one DecisionHash expects and also that of columns ?1 to ?13; all
    // fields are text, so the hash is taken over their text forms.
    const QStringList fields{QString::number(NextNumber(db)),
                             now.toString(Qt::ISODateWithMs),
                             now.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                             DecisionUser(db),
                             decision.action,
                             decision.stage,
                             QString::number(decision.bidder),
                             BidderName(db, decision.bidder),
                             decision.objectTable,
                             decision.objectKey,
                             decision.before,
                             decision.after,
                             decision.reason};
    // Read after NextNumber; the header asks callers to run this inside the action's unit of work,
    // so the number, the previous hash and the insert belong together.
    const QString previous = PreviousHash(db);
    SqlParams params;
    for (const QString& field : fields)
        params << field;
    // The number and TBRID are bound as integers, while the hash computed below is still taken
    // over their text forms.
    params[0] = fields.first().toLongLong();
    params[6] = decision.bidder;
    params << previous << DecisionHash(previous, fields);
    db.execute(
        QStringLiteral("INSERT INTO PSJL (XH, SJUTC, SJBD, YH, DZ, JD, TBRID, TBRMC, DXB, DXJ, QZ, HZ, "
                       "LY, QHASH, HASH) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
                       "?13, ?14, ?15)"),
        params);
}

} // namespace bidreview::store
