#pragma once

#include "store/RowSet.h"

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::matching {

// The levels of the structure as the tree and the structure matching dialog list them: key, name.

// A bid's single projects, unit projects and divisions in key order, one row per division (DXGCID,
// XMMC, DWGCID, DWGCMC, FBID, FBMC). Inner joins on purpose: branches without a division have
// nothing to review.
store::RowSet StructureRows(store::Database& db, qint64 bidder);

// The bidder's nodes of one level with the control price's node each is linked to (key, name, linked
// key, linked name; the last two null without a link): the single projects of one bid file (XMID), the
// unit projects of a single project, the divisions of a unit project.
store::RowSet LinkedSingleProjects(store::Database& db, qint64 bidder, qint64 control, qint64 project);
store::RowSet LinkedUnitProjects(store::Database& db, qint64 single, qint64 control);
store::RowSet LinkedDivisions(store::Database& db, qint64 unit, qint64 control);

// The control price's nodes a bidder's node may be linked to (key, name): every single project, the
// unit projects of one single project, the divisions of one unit project.
store::RowSet ControlSingleProjects(store::Database& db, qint64 control);
store::RowSet ControlUnitProjects(store::Database& db, qint64 control, qint64 single);
store::RowSet ControlDivisions(store::Database& db, qint64 control, qint64 unit);

} // namespace bidreview::matching
