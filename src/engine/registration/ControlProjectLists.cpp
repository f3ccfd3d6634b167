/*
 * Builds bound-parameter queries for the control price's project list and its other-item fee rows,
 * and looks up one project's stored name.
 */
#include "registration/ControlProjectLists.h"

#include "store/Database.h"

namespace bidreview::registration {

review::BoundSql ControlProjectsQuery(qint64 control, const QString& deleteCaption)
{
    return {QStringLiteral("SELECT *, ?2 AS DeleteGC FROM GCMS WHERE TBRID=?1 ORDER BY XMID"),
            {control, deleteCaption}};
}

QString ControlProjectName(store::Database& db, qint64 project)
{
    return db.scalar(QStringLiteral("SELECT XMMC FROM GCMS WHERE XMID=?1"), {project}).toString();
}

review::BoundSql SubcontractFeesQuery(qint64 control, const QString& feeName)
{
    // The LEFT JOIN keeps every single project of the control price, so one without a matching
    // other item still yields its heading row with null fee columns.
    return {QStringLiteral(
                "SELECT x.DXGCID, x.XMMC AS DXGCMC, '    ' || d.DWGCMC AS DWGCMC, q.QTID, q.XMMC, q.JE,"
                " q.FBZJ FROM GCXM x LEFT JOIN (DWGC d JOIN QTXM q ON q.DWGCID=d.DWGCID AND q.XMMC=?2)"
                " ON d.DXGCID=x.DXGCID WHERE x.TBRID=?1 ORDER BY x.DXGCID, d.DWGCID, q.QTID"),
            {control, feeName}};
}

} // namespace bidreview::registration
