#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::registration {

// Owner of the files imported for a bidder whose structure differs from the control price: they wait
// there, with no TBR row, until the user has placed their unit projects under the bidder.
inline constexpr qint64 kStagingOwner = -1;

// One node of a structure tree: a project row (GCMS), single project (GCXM), unit project (DWGC) or
// division (FB), each with the key of its row.
struct StructureNode
{
    qint64 key = 0;
    QString name;
    QString specialty;
    QList<StructureNode> children;
};

// The projects of an owner down to the divisions, each level in key order. A project row is named by
// its GCMC, or XMMC when that is empty.
QList<StructureNode> OwnerStructure(store::Database& db, qint64 owner);

// The bidder's projects and single projects with the unit projects to place under each. Without
// automatic matching: the bidder's own unit projects. With it: for each unit project of the linked
// control-price single project, the bidder's unit project linked to it, or else the first staged unit
// project of the same name whose specialty begins with the same character and is not placed yet.
QList<StructureNode> AdjustedStructure(store::Database& db, qint64 bidder, bool automatic);

} // namespace bidreview::registration
