#pragma once

#include "matching/StructurePath.h"

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::matching {

// Structure matching links a bidder's single projects (GCXM), unit projects (DWGC) and divisions
// (FB) to the control price's nodes through DYID (0 = unmatched). controlId is the control
// price's TBRID, bidderId the bidder's, projectId the bidder's GCMS row (XMID), which is already
// linked to its control-price project. Each call is one transaction; database errors are thrown
// as store::DatabaseError and leave the links as they were.

// Links every node of project X by name inside its already linked parent, after clearing the
// links of the three levels; also marks the bidder's negative-priced bill and measure items.
void MatchStructureByName(store::Database& db, qint64 controlId, qint64 bidderId, qint64 projectId);

// True when no single project, unit project or division of project X is unmatched.
bool IsStructureMatched(store::Database& db, qint64 bidderId, qint64 projectId);

// Links by display (key) order what name matching left unmatched: single projects position by
// position, unit projects position by position over the whole project (linked ones keep their
// link), divisions to the first control division of their linked unit project not yet taken.
void MatchStructureByOrder(store::Database& db, qint64 controlId, qint64 bidderId, qint64 projectId);

// Name matching below one node whose link the user has just changed by hand.
void RematchUnitProjects(store::Database& db, qint64 controlId, qint64 bidderId, qint64 projectId,
                         qint64 singleProjectId);
void RematchDivisions(store::Database& db, qint64 controlId, qint64 bidderId, qint64 unitProjectId);

// A link chosen by hand: the bidder's node `key` of `level` is linked to the control node `controlKey`
// (0 unlinks it), then the nodes below it are matched by name again. One unit of work.
void LinkStructureNode(store::Database& db, qint64 controlId, qint64 bidderId, qint64 projectId,
                       StructureLevel level, qint64 key, qint64 controlKey);

// "按工程结构显示顺序自动匹配": by name, then what is left by order. One unit of work.
void MatchStructureAutomatically(store::Database& db, qint64 controlId, qint64 bidderId, qint64 projectId);

} // namespace bidreview::matching
