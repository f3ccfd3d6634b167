/*
 * Deletes a project's rows and keeps owner totals and bill item codes up to date with SQL on a
 * Database. The deletion is a fixed list of statements, built once from nested subqueries that all
 * bind the project ID as ?1. The statements are ordered so that rows found through others are
 * deleted before the rows they are found through, with the GCXM rows last. DeleteProjectData wraps
 * the deletion in one unit of work, can also remove the GCMS row, and then refreshes the owner's
 * TBR total. Repeated codes are numbered per division, either for a whole owner or for one
 * division.
 */
#include "bidfile/ProjectData.h"

#include "core/NumberText.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/RowSet.h"
#include "store/UnitOfWork.h"

#include <QStringList>

namespace bidreview::bidfile {

namespace {

// The project's single projects, unit projects and divisions, as subqueries on ?1 = XMID.
const QString kSingleProjects = QStringLiteral("(SELECT DXGCID FROM GCXM WHERE XMID=?1)");
// Each level nests the one above it: units of the project's single projects, then divisions of
// those units, so one bound project ID reaches every level.
const QString kUnitProjects =
    QStringLiteral("(SELECT DWGCID FROM DWGC WHERE DXGCID IN ") + kSingleProjects + QLatin1Char(')');
const QString kDivisions =
    QStringLiteral("(SELECT FBID FROM FB WHERE DWGCID IN ") + kUnitProjects + QLatin1Char(')');
// Measure rows hang below a division, or with FBID 0 directly below the unit project.
const QString kMeasureRows = QStringLiteral(" WHERE FBID IN ") + kDivisions +
                             QStringLiteral(" OR (FBID=0 AND DWGCID IN ") + kUnitProjects + QLatin1Char(')');

QStringList DeletionSteps()
{
    const QString billItems =
        QStringLiteral("(SELECT QDID FROM FBFX WHERE FBID IN ") + kDivisions + QLatin1Char(')');
    // The CSID of the project's measure rows, through which their CSDE and CSDEHL rows are found.
    const QString measureItems = QStringLiteral("(SELECT CSID FROM DECS") + kMeasureRows + QLatin1Char(')');
    // The order follows the subqueries: FBDEHL and FBDE are found through FBFX, so they go before
    // it, as do CSDEHL and CSDE before DECS; deleting a row first would leave the rows found
    // through it out of reach.
    QStringList steps{
        QStringLiteral("DELETE FROM YSJG WHERE DWGCID IN ") + kUnitProjects,
        QStringLiteral("DELETE FROM FBDEHL WHERE DEID IN (SELECT DEID FROM FBDE WHERE QDID IN ") + billItems +
            QLatin1Char(')'),
        QStringLiteral("DELETE FROM FBDE WHERE QDID IN ") + billItems,
        QStringLiteral("DELETE FROM FBFX WHERE FBID IN ") + kDivisions,
        QStringLiteral("DELETE FROM CSDEHL WHERE DEID IN (SELECT DEID FROM CSDE WHERE QDID IN ") +
            measureItems + QLatin1Char(')'),
        QStringLiteral("DELETE FROM CSDE WHERE QDID IN ") + measureItems,
        QStringLiteral("DELETE FROM DECS") + kMeasureRows,
        QStringLiteral("DELETE FROM FLCS") + kMeasureRows,
        QStringLiteral("DELETE FROM FB WHERE DWGCID IN ") + kUnitProjects,
    };
    for (const char* table : {"QTXM", "LXXM", "GF", "RGFJC", "DWGCF"})
        steps << QStringLiteral("DELETE FROM ") + QLatin1String(table) + QStringLiteral(" WHERE DWGCID IN ") +
                     kUnitProjects;
    // DWGC goes only after every step that finds rows through kUnitProjects, and the single
    // project tables after it; GCXM goes last, since every subquery starts from it.
    steps << QStringLiteral("DELETE FROM DWGC WHERE DXGCID IN ") + kSingleProjects;
    for (const char* table : {"DXGCF", "SBF"})
        steps << QStringLiteral("DELETE FROM ") + QLatin1String(table) + QStringLiteral(" WHERE DXGCID IN ") +
                     kSingleProjects;
    steps << QStringLiteral("DELETE FROM GCXM WHERE XMID=?1");
    return steps;
}

} // namespace

void DeleteProjectContent(store::Database& db, qint64 projectId)
{
    // Built on the first call and reused; each statement binds the project ID as ?1.
    static const QStringList steps = DeletionSteps();
    for (const QString& sql : steps)
        db.execute(sql, {projectId});
}

bool DeleteProjectData(store::Database& db, qint64 projectId, bool DeleteProjectRow)
{
    try {
        store::UnitOfWork work(db);
        DeleteProjectContent(db, projectId);
        // The owner is read before its GCMS row goes and the total is refreshed afterwards, so the
        // new sum leaves out the deleted project; a NULL TBRID or a missing GCMS row refreshes
        // nothing.
        if (DeleteProjectRow) {
            const QVariant owner =
                db.scalar(QStringLiteral("SELECT TBRID FROM GCMS WHERE XMID=?1"), {projectId});
            db.execute(QStringLiteral("DELETE FROM GCMS WHERE XMID=?1"), {projectId});
            if (!owner.isNull())
                UpdateBidderTotal(db, owner.toLongLong());
        }
        work.commit();
        return true;
    } catch (const store::DatabaseError&) {
        return false; // rolled back; the caller only needs to know it did not happen
    }
}

void UpdateBidderTotal(store::Database& db, qint64 owner)
{
    // ?1=-1 selects every owner. total() sums as a float and gives 0.0 when every GCZJ is NULL. An
    // owner with no GCMS rows forms no group, so its TBR row is not touched.
    store::RowSet totals = db.query(QStringLiteral("SELECT TBRID, total(GCZJ) AS zj FROM GCMS"
                                                   " WHERE ?1=-1 OR TBRID=?1 GROUP BY TBRID"),
                                    {owner});
    for (; !totals.atEnd(); totals.next()) {
        // Through the general number text, so a sum like 0.1+0.2 is stored as 0.3.
        const double total = core::FloatText(totals.value(QStringLiteral("zj")).toDouble()).toDouble();
        db.execute(QStringLiteral("UPDATE TBR SET GCZJ=?1 WHERE TBRID=?2"),
                   {total, totals.value(QStringLiteral("TBRID"))});
    }
}

namespace {

// Numbers the repeated codes of the divisions whose bill items match `scope` (one condition on ?1).
void NumberRepeatedCodes(store::Database& db, const QString& scope, qint64 key)
{
    // Codes compare as the column does (case ignored); a missing code counts as an empty one.
    store::RowSet pairs = db.query(QStringLiteral("SELECT FBID, coalesce(XMBM,'') COLLATE NOCASE AS code"
                                                  " FROM FBFX WHERE ") +
                                       scope +
                                       QStringLiteral(" GROUP BY FBID, coalesce(XMBM,'') COLLATE NOCASE"
                                                      " HAVING count(*)>1"),
                                   {key});
    // Each pair is a division and a code occurring more than once in it; only those rows are
    // renamed, so a code occurring once keeps its text.
    for (; !pairs.atEnd(); pairs.next()) {
        store::RowSet rows =
            db.query(QStringLiteral("SELECT QDID, XMBM FROM FBFX WHERE FBID=?1"
                                    " AND coalesce(XMBM,'')=?2 COLLATE NOCASE ORDER BY QDID"),
                     {pairs.value(QStringLiteral("FBID")), pairs.value(QStringLiteral("code"))});
        // Numbering follows QDID order and keeps each row's own spelling: in one division "a1",
        // "A1", "a1" with rising QDID become "a1_1", "A1_2", "a1_3", and empty or NULL codes
        // become "空_1", "空_2".
        for (int number = 1; !rows.atEnd(); rows.next(), ++number) {
            QString code = rows.value(QStringLiteral("XMBM")).toString();
            if (code.isEmpty())
                code = QStringLiteral("空");
            db.execute(QStringLiteral("UPDATE FBFX SET XMBM=?1 WHERE QDID=?2"),
                       {QString(code + QLatin1Char('_') + QString::number(number)),
                        rows.value(QStringLiteral("QDID"))});
        }
    }
}

} // namespace

void RenameDuplicateCodes(store::Database& db, qint64 owner)
{
    // FBFX rows are selected by TBRID, so the divisions of all of the owner's projects are
    // numbered, each division on its own.
    NumberRepeatedCodes(db, QStringLiteral("TBRID=?1"), owner);
}

void RenameDuplicateCodesOfDivision(store::Database& db, qint64 division)
{
    NumberRepeatedCodes(db, QStringLiteral("FBID=?1"), division);
}

} // namespace bidreview::bidfile
