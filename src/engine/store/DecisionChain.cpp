/*
 * Checks the decision record in PSJL as a hash chain. VerifyDecisionChain reads the rows in XH
 * order into a ChainWalk, whose running hash starts at FirstDecisionHash. CheckRow recomputes each
 * row's hash with DecisionHash, and the running hash moves on to it once it matches. The walk
 * stops at the first failure, which fail records. CheckEnd then compares the last number with the
 * sqlite_sequence entry, and CheckAnchor compares one stored hash with a value kept outside the
 * file. The result carries the count of good rows, the final running hash and, on failure, the row
 * number and the message.
 */
#include "store/DecisionChain.h"

#include "store/Database.h"
#include "store/Statement.h"

#include <QCryptographicHash>
#include <QVariant>

namespace bidreview::store {

namespace {

// The thirteen content columns XH to LY are what feed DecisionHash; the query's QHASH and HASH
// follow at indexes 13 and 14.
constexpr int kFieldCount = 13;

// State carried from row to row: running is the hash the next row must name as its QHASH, and
// lastNumber is the XH it must follow.
struct ChainWalk
{
    DecisionChainCheck check;
    QString running = FirstDecisionHash();
    qint64 lastNumber = 0;

    // Each check runs only while check.intact is still true, so fail is reached at most once and
    // the first broken row is the one kept.
    void fail(qint64 row, const QString& problem)
    {
        check.intact = false;
        check.brokenAt = row;
        check.problem = problem;
    }
};

QStringList RowFields(const Statement& row)
{
    QStringList fields;
    for (int column = 0; column < kFieldCount; ++column)
        fields << row.value(column).toString();
    return fields;
}

// One row: its number follows the last, it names the hash before it, and its own hash is its content's.
void CheckRow(ChainWalk& walk, const Statement& row)
{
    const qint64 number = row.value(0).toLongLong();
    const qint64 expected = walk.lastNumber + 1;
    // Example: after row 4, a row numbered 6 fails here with brokenAt 5, the missing number, not
    // 6.
    if (number != expected)
        return walk.fail(expected, QStringLiteral("第 %1 条记录缺失或顺序被改动").arg(expected));
    if (row.value(kFieldCount).toString() != walk.running)
        return walk.fail(
            number,
            QStringLiteral("第 %1 条记录与前一条记录接续不上（记录被删除、调换或重新计算）").arg(number));
    // Recomputed from the running hash rather than the row's own QHASH, which was just shown equal
    // to it.
    const QString hash = DecisionHash(walk.running, RowFields(row));
    if (row.value(kFieldCount + 1).toString() != hash)
        return walk.fail(number, QStringLiteral("第 %1 条记录的内容已被修改").arg(number));
    walk.running = hash;
    walk.lastNumber = number;
    ++walk.check.entries;
}

// Rows removed from the end leave the highest number ever written behind.
void CheckEnd(ChainWalk& walk, Database& db)
{
    // With no sequence row the scalar is null and reads as 0, so an empty table passes.
    const qint64 issued =
        db.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name='PSJL'")).toLongLong();
    if (issued > walk.lastNumber)
        walk.fail(walk.lastNumber + 1,
                  QStringLiteral("第 %1 条及以后的记录已被删除").arg(walk.lastNumber + 1));
}

void CheckAnchor(ChainWalk& walk, Database& db, qint64 entries, const QString& expectedFinal)
{
    // The stored hash is compared without regard to case, so an upper-case hex copy of the anchor
    // still matches.
    const QVariant hash = db.scalar(QStringLiteral("SELECT HASH FROM PSJL WHERE XH=?1"), {entries});
    if (hash.toString().compare(expectedFinal, Qt::CaseInsensitive) != 0)
        walk.fail(entries,
                  QStringLiteral("第 %1 条记录的校验值与此前打印或归档的 %2 不符（此条或更早的记录被改写）")
                      .arg(entries)
                      .arg(expectedFinal));
}

} // namespace

QString FirstDecisionHash()
{
    // Sixty-four zeros, the length of a hex SHA-256, so the first row's QHASH has the same form as
    // any other.
    return QString(64, u'0');
}

QString DecisionHash(const QString& previousHash, const QStringList& fields)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(previousHash.toUtf8());
    // Unit separators keep "ab"+"c" apart from "a"+"bc".
    for (const QString& field : fields) {
        hash.addData(QByteArrayView("\x1f", 1));
        hash.addData(field.toUtf8());
    }
    return QString::fromLatin1(hash.result().toHex());
}

DecisionChainCheck VerifyDecisionChain(Database& db, qint64 expectedEntries, const QString& expectedFinal)
{
    ChainWalk walk;
    Statement rows(db,
                   QStringLiteral("SELECT XH, SJUTC, SJBD, YH, DZ, JD, TBRID, TBRMC, DXB, DXJ, QZ, HZ, LY, "
                                  "QHASH, HASH FROM PSJL ORDER BY XH"));
    // The loop stops at the first failure, so later rows are never read and entries counts only
    // rows that passed.
    while (walk.check.intact && rows.next())
        CheckRow(walk, rows);
    if (walk.check.intact)
        CheckEnd(walk, db);
    // An expectedEntries of 0 skips the anchor check entirely.
    if (walk.check.intact && expectedEntries > 0)
        CheckAnchor(walk, db, expectedEntries, expectedFinal);
    // On a break this is the hash of the last good row, not of the broken one.
    walk.check.finalHash = walk.running;
    return walk.check;
}

} // namespace bidreview::store
