/*
 * Reads and writes the registry table GC through Database, turning its rows into ProjectRecord
 * values and taking edits as ProjectInput. The evaluation method is stored as text, so the
 * dialog's integer passes through MethodText on every write and MethodFromText on the way back.
 * Every listing orders by GCID descending, so the newest row comes first. Inserts and full updates
 * stamp cjsj with Now(), which makes cjsj the time of the last full edit.
 */
#include "store/ProjectRegistry.h"

#include "store/Database.h"
#include "store/RowSet.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>

namespace bidreview::store {

namespace {

const QString kLowestPrice = QStringLiteral("最低价评标法");
const QString kComprehensive = QStringLiteral("综合评标法");
// RecordAt reads these columns by name, so each of them must be listed here; ProjectRows spells
// out the same list again.
const QString kColumns = QStringLiteral("GCID, GCBH, GCMC, PBBF, ZBDL, cjsj, File");

QString Now()
{
    // Local time, zero-padded with the largest unit first, so these texts sort in time order.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Digits only, else 0: a number with a sign, blanks or letters does not count.
qint64 DigitsValue(const QString& text)
{
    // Text such as "-5", " 12" or "12a" gives 0.
    if (text.isEmpty() ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return 0;
    bool ok = false;
    // Digits beyond the qint64 range make the conversion fail, so ok is false and the result is 0.
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : 0;
}

ProjectRecord RecordAt(const RowSet& rows, int row)
{
    // The names are looked up case-insensitively by RowSet; a name the result lacks throws
    // DatabaseError.
    const auto text = [&](const char* column) { return rows.valueAt(row, QLatin1String(column)).toString(); };
    return {rows.valueAt(row, QStringLiteral("GCID")).toLongLong(),
            text("GCBH"),
            text("GCMC"),
            text("PBBF"),
            text("ZBDL"),
            text("cjsj"),
            text("File")};
}

QList<ProjectRecord> Records(const RowSet& rows)
{
    QList<ProjectRecord> list;
    for (int row = 0; row < rows.count(); ++row)
        list << RecordAt(rows, row);
    return list;
}

} // namespace

QString MethodText(int method)
{
    // Any value other than 1, negative ones included, gives kLowestPrice.
    return method == 1 ? kComprehensive : kLowestPrice;
}

int MethodFromText(const QString& text)
{
    // Only an exact match gives 1; empty or unknown text gives 0.
    return text == kComprehensive ? 1 : 0;
}

QStringList MethodTexts()
{
    return {kLowestPrice, kComprehensive};
}

QString NextProjectNumber(Database& registry)
{
    // max is taken over text, and an empty table yields NULL, which toString turns into the empty
    // string.
    const QString largest = registry.scalar(QStringLiteral("SELECT max(GCBH) FROM GC")).toString();
    if (largest.isEmpty())
        return QStringLiteral("10000");
    // "10041" becomes "10042"; a largest number with a non-digit, such as "A12", gives DigitsValue
    // 0 and the proposal "1".
    return QString::number(DigitsValue(largest) + 1);
}

QList<ProjectRecord> ListProjects(Database& registry, const QString& method)
{
    // An empty method means no filter; otherwise it is bound to ?1 and must equal the stored text
    // exactly.
    if (method.isEmpty())
        return Records(registry.query(QStringLiteral("SELECT %1 FROM GC ORDER BY GCID DESC").arg(kColumns)));
    return Records(registry.query(
        QStringLiteral("SELECT %1 FROM GC WHERE PBBF=?1 ORDER BY GCID DESC").arg(kColumns), {method}));
}

RowSet ProjectRows(Database& registry)
{
    return registry.query(
        QStringLiteral("SELECT GCID, GCBH, GCMC, PBBF, ZBDL, cjsj, File FROM GC ORDER BY GCID DESC"));
}

RowSet ProjectManagerRows(Database& registry, const QString& method)
{
    if (method.isEmpty())
        return registry.query(QStringLiteral("SELECT * FROM GC ORDER BY GCID DESC"));
    return registry.query(QStringLiteral("SELECT * FROM GC WHERE PBBF=?1 ORDER BY GCID DESC"), {method});
}

std::optional<ProjectRecord> FindProject(Database& registry, qint64 id)
{
    const RowSet rows = registry.query(QStringLiteral("SELECT %1 FROM GC WHERE GCID=?1").arg(kColumns), {id});
    // Only the first row is read.
    if (rows.isEmpty())
        return std::nullopt;
    return RecordAt(rows, 0);
}

qint64 InsertProject(Database& registry, const ProjectInput& input, const QString& file)
{
    // The number is stored as given; nothing here compares it with NextProjectNumber or checks
    // that it is unique.
    registry.execute(
        QStringLiteral("INSERT INTO GC (GCBH, GCMC, PBBF, ZBDL, cjsj, File) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
        {input.number, input.name, MethodText(input.method), input.agent, Now(), file});
    return registry.lastInsertId();
}

bool UpdateProject(Database& registry, qint64 id, const ProjectInput& input)
{
    // cjsj is overwritten with the current time, and File is not in the SET list, so it keeps its
    // value.
    return registry.execute(
               QStringLiteral("UPDATE GC SET GCBH=?1, GCMC=?2, PBBF=?3, ZBDL=?4, cjsj=?5 WHERE GCID=?6"),
               {input.number, input.name, MethodText(input.method), input.agent, Now(), id}) > 0;
}

void SetProjectNumber(Database& registry, qint64 id, const QString& number)
{
    // The count of changed rows is ignored, so an unknown id goes unnoticed.
    registry.execute(QStringLiteral("UPDATE GC SET GCBH=?1 WHERE GCID=?2"), {number, id});
}

void SetProjectName(Database& registry, qint64 id, const QString& name)
{
    registry.execute(QStringLiteral("UPDATE GC SET GCMC=?1 WHERE GCID=?2"), {name, id});
}

void DeleteProjectRow(Database& registry, qint64 id)
{
    // Only the registry row is removed; the database file named in File is not touched.
    registry.execute(QStringLiteral("DELETE FROM GC WHERE GCID=?1"), {id});
}

} // namespace bidreview::store
