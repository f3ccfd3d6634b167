#pragma once

#include "review/common/BoundSql.h"

#include <QString>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::registration {

// The control price's projects (GCMS rows) in key order, each with the caption of its delete button
// as DeleteGC.
review::BoundSql ControlProjectsQuery(qint64 control, const QString& deleteCaption);

// The stored name (XMMC) of a control-price project.
QString ControlProjectName(store::Database& db, qint64 project);

// Every single project of the control price with the rows of the other item `feeName` of its unit
// projects where it has any (a single project without one still gets its heading): DXGCID, DXGCMC,
// DWGCMC (indented), QTID, XMMC, JE, FBZJ.
review::BoundSql SubcontractFeesQuery(qint64 control, const QString& feeName);

} // namespace bidreview::registration
