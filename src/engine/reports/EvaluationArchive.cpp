/*
 * Writes and verifies a zip archive that seals an evaluation. It holds a database snapshot, the
 * decision record as CSV, the caller's documents and a JSON manifest with each member's size and
 * SHA-256, the bid files' hashes and the decision chain's count and final hash. Writing snapshots
 * the database first and reads the record and manifest from that snapshot. Verifying reads the zip
 * under a size cap, finds the manifest and compares member hashes both ways. It then reopens the
 * archived database from a temporary file and checks its chain against the manifest, keeping only
 * the first problem in ArchiveCheck.
 */
#include "reports/EvaluationArchive.h"

#include "core/EngineError.h"
#include "store/Database.h"
#include "store/DatabaseSnapshot.h"
#include "store/DecisionChain.h"
#include "store/DecisionLog.h"
#include "store/RowSet.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace bidreview::reports {

namespace {

// ReadManifest accepts only a manifest with exactly this format text and version.
const QString kFormat = QStringLiteral("BidReview evaluation archive");
constexpr int kFormatVersion = 1;
// Far beyond any project, well within what memory holds at once.
constexpr qint64 kMaxArchiveBytes = qint64(1536) << 20;

QString Sha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw core::EngineError(QStringLiteral("无法读取数据库快照：") + file.errorString());
    return file.readAll();
}

// Every field is quoted and inner quotes are doubled, so ab"c becomes "ab""c" and commas or line
// breaks stay inside one field.
QString CsvField(const QString& text)
{
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

// The header columns follow the order of the fields below. Lines are joined with CRLF, and the
// last line ends with one too.
QByteArray RecordCsv(store::Database& db)
{
    QStringList lines{QStringLiteral(
        "序号,时间(UTC),时间(本地),用户,操作,阶段,TBRID,投标人,对象表,对象键,修改前,修改后,理由,"
        "前一校验值,校验值")};
    for (const store::DecisionEntry& e : store::ReadDecisions(db)) {
        QStringList fields;
        for (const QString& field : {QString::number(e.number), e.utcTime, e.localTime, e.user, e.action,
                                     e.stage, QString::number(e.bidder), e.bidderName, e.objectTable,
                                     e.objectKey, e.before, e.after, e.reason, e.previousHash, e.hash})
            fields << CsvField(field);
        lines << fields.join(u',');
    }
    // With a byte order mark, so Excel reads the Chinese text as UTF-8.
    return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

// Only project rows with a non-empty hash are listed. The LEFT JOIN keeps a row whose bidder row
// is gone, with an empty name.
QJsonArray BidFiles(store::Database& db)
{
    QJsonArray files;
    store::RowSet rows = db.query(QStringLiteral("SELECT g.TBRID, t.TBR, g.WJM, g.WJDX, g.WJSHA256, g.WJSJ "
                                                 "FROM GCMS g LEFT JOIN TBR t ON t.TBRID=g.TBRID "
                                                 "WHERE g.WJSHA256<>'' ORDER BY g.TBRID, g.XMID"));
    for (; !rows.atEnd(); rows.next())
        files.append(QJsonObject{{QStringLiteral("bidder"), rows.value(0).toLongLong()},
                                 {QStringLiteral("bidder_name"), rows.value(1).toString()},
                                 {QStringLiteral("file"), rows.value(2).toString()},
                                 {QStringLiteral("size"), rows.value(3).toLongLong()},
                                 {QStringLiteral("sha256"), rows.value(4).toString()},
                                 {QStringLiteral("modified"), rows.value(5).toString()}});
    return files;
}

// `members` excludes the manifest itself, as it does not exist yet. The chain is verified on the
// database passed in, which is the snapshot when writing.
QByteArray Manifest(store::Database& db, const ArchivedProject& project,
                    const QList<core::ZipMember>& members)
{
    QJsonArray listed;
    for (const core::ZipMember& member : members)
        listed.append(QJsonObject{{QStringLiteral("name"), member.name},
                                  {QStringLiteral("size"), member.bytes.size()},
                                  {QStringLiteral("sha256"), Sha256(member.bytes)}});
    const store::DecisionChainCheck chain = store::VerifyDecisionChain(db);
    const QJsonObject manifest{
        {QStringLiteral("format"), kFormat},
        {QStringLiteral("format_version"), kFormatVersion},
        {QStringLiteral("project"),
         QJsonObject{{QStringLiteral("id"), project.id}, {QStringLiteral("name"), project.name}}},
        {QStringLiteral("created_utc"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
        {QStringLiteral("program_version"), QStringLiteral(BIDREVIEW_VERSION)},
        {QStringLiteral("members"), listed},
        {QStringLiteral("bid_files"), BidFiles(db)},
        {QStringLiteral("record"), QJsonObject{{QStringLiteral("entries"), chain.entries},
                                               {QStringLiteral("final_hash"), chain.finalHash},
                                               {QStringLiteral("intact"), chain.intact}}}};
    return QJsonDocument(manifest).toJson(QJsonDocument::Indented);
}

// A member of the manifest name with another format or version is skipped in favour of a later
// one; if none fits, the file is refused.
QJsonObject ReadManifest(const QList<core::ZipMember>& members, const QString& path)
{
    for (const core::ZipMember& member : members) {
        if (member.name != QString::fromUtf16(kArchiveManifestMember))
            continue;
        const QJsonObject manifest = QJsonDocument::fromJson(member.bytes).object();
        if (manifest.value(QStringLiteral("format")).toString() == kFormat &&
            manifest.value(QStringLiteral("format_version")).toInt() == kFormatVersion)
            return manifest;
    }
    throw core::EngineError(QStringLiteral("不是本程序的评标归档：%1").arg(QDir::toNativeSeparators(path)));
}

// Only the first problem is kept; later calls leave it, while counting goes on.
void Mismatch(ArchiveCheck& check, const QString& problem)
{
    if (!check.intact)
        return;
    check.intact = false;
    check.problem = problem;
}

// Each listed member found is taken out of `present`, so a name listed twice is reported missing
// the second time. Anything left afterwards is an unlisted member, such as an added file.
void CheckMembers(ArchiveCheck& check, const QJsonArray& listed, const QList<core::ZipMember>& members)
{
    QHash<QString, QByteArray> present;
    for (const core::ZipMember& member : members)
        present.insert(member.name, member.bytes);
    present.remove(QString::fromUtf16(kArchiveManifestMember));
    for (const QJsonValue& value : listed) {
        const QString name = value.toObject().value(QStringLiteral("name")).toString();
        ++check.members;
        if (!present.contains(name))
            Mismatch(check, QStringLiteral("缺少成员：%1").arg(name));
        else if (Sha256(present.take(name)) != value.toObject().value(QStringLiteral("sha256")).toString())
            Mismatch(check, QStringLiteral("成员与清单的校验值不符：%1").arg(name));
    }
    for (auto it = present.cbegin(); it != present.cend(); ++it)
        Mismatch(check, QStringLiteral("清单中没有的成员：%1").arg(it.key()));
}

// The record inside the snapshot, against the final hash the manifest names.
void CheckRecord(ArchiveCheck& check, const QJsonObject& record, const QByteArray& database)
{
    // The directory is declared before the Database, so the database closes before the folder and
    // its file are removed.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("project.mdb"));
    QFile file(path);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(database) != database.size())
        throw core::EngineError(QStringLiteral("无法写入临时文件：") + file.errorString());
    file.close();
    store::Database db(path, store::Database::Mode::ReadOnly);
    // The chain is checked against the recorded count and final hash. A differing count is
    // reported here only when the chain itself is intact.
    const qint64 entries = record.value(QStringLiteral("entries")).toInteger();
    const store::DecisionChainCheck chain =
        store::VerifyDecisionChain(db, entries, record.value(QStringLiteral("final_hash")).toString());
    check.entries = chain.entries;
    check.finalHash = chain.finalHash;
    if (!chain.intact)
        Mismatch(check, chain.problem);
    else if (chain.entries != entries)
        Mismatch(check, QStringLiteral("评审记录有 %1 条，清单记载 %2 条").arg(chain.entries).arg(entries));
}

} // namespace

// Members are assembled in order: the database file, the record CSV, the documents, then the
// manifest computed over all of those.
void WriteEvaluationArchive(store::Database& db, const ArchivedProject& project,
                            const QList<core::ZipMember>& documents, const QString& path)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        throw core::EngineError(QStringLiteral("无法创建临时文件夹：") + dir.errorString());
    const QString copy = dir.filePath(QStringLiteral("snapshot.mdb"));
    store::SnapshotDatabase(db, copy);
    // The record and the manifest are read from the snapshot, so they describe exactly what is sealed.
    store::Database snapshot(copy, store::Database::Mode::ReadOnly);
    QList<core::ZipMember> members{{QString::fromUtf16(kArchiveDatabaseMember), FileBytes(copy)},
                                   {QString::fromUtf16(kArchiveRecordMember), RecordCsv(snapshot)}};
    members += documents;
    // The manifest is computed before it is appended, so it never lists itself; CheckMembers
    // removes its name for the same reason.
    members.append({QString::fromUtf16(kArchiveManifestMember), Manifest(snapshot, project, members)});
    core::WriteZipAtomically(path, members);
}

ArchiveCheck VerifyEvaluationArchive(const QString& path)
{
    const QList<core::ZipMember> members = core::ReadZipMembers(path, kMaxArchiveBytes);
    const QJsonObject manifest = ReadManifest(members, path);
    ArchiveCheck check;
    CheckMembers(check, manifest.value(QStringLiteral("members")).toArray(), members);
    // The database check runs only while the member check has found nothing wrong, because a
    // mismatching snapshot could not match the manifest's record.
    for (const core::ZipMember& member : members)
        if (check.intact && member.name == QString::fromUtf16(kArchiveDatabaseMember))
            CheckRecord(check, manifest.value(QStringLiteral("record")).toObject(), member.bytes);
    return check;
}

} // namespace bidreview::reports
