#pragma once

#include "review/common/BoundSql.h"

#include <QString>
#include <QtGlobal>

namespace bidreview::review {

// A node of the control price's structure tree. The levels have the numbers the screens' trees
// keep under their level role, so a screen converts with a plain cast.
enum class NodeLevel { Project = 0, SingleProject = 1, UnitProject = 2, Division = 3 };

struct ReviewNode
{
    NodeLevel level = NodeLevel::Project;
    qint64 key = 0; // DXGCID, DWGCID or FBID of the control price; 0 for the project
};

// Rows of the control price inside the node, by the rows' own structure columns
// (alias.DXGCID / DWGCID / FBID = key). The project node limits nothing ("1=1"). For tables without
// a division column (GF, QTXM, DWGCF) pass hasDivision = false: a division node then stands for its
// unit project.
BoundSql ControlRowsInNode(const ReviewNode& node, const QString& alias, int firstParameter,
                           bool hasDivision = true);

// Rows of bidder T inside the node, through T's own structure linked to it: rows whose single
// project, unit project or division is one of T's whose DYID is the node's key. The project node
// limits nothing ("1=1"); the caller limits the rows to T itself (alias.TBRID). hasDivision as above.
BoundSql BidderRowsInNode(const ReviewNode& node, qint64 bidder, const QString& alias, int firstParameter,
                          bool hasDivision = true);

} // namespace bidreview::review
