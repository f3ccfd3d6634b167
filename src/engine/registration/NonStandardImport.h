#pragma once

#include "registration/NonStandardStructure.h"

#include <QList>
#include <QString>

namespace bidreview::store {
class Database;
}

namespace bidreview::registration {

inline constexpr char16_t kAddUnitTargetMessage[] =
    u"请先在“调整后投标人工程结构”中选择要添加到的单项工程节点!";
inline constexpr char16_t kAddUnitTickMessage[] = u"请在要添加的单位工程的选择列中打勾";
inline constexpr char16_t kDeleteStagedFileQuestion[] = u"是否确定删除当前选择的XML文件节点？";
inline constexpr char16_t kStagedFileNodeMessage[] = u"请选择最顶级的XML文件节点！";

// "单位工程“name”已经被添加，请选择其他单位工程".
QString UnitAlreadyPlacedMessage(const QString& name);

// Opening the window: the bidder gets every control-price single project it lacks, linked to it and
// placed under the bidder's project row linked to the same control-price project (a single project
// whose project row the bidder lacks is left out: nothing could show or hold it). One unit of work.
void PrepareNonStandardImport(store::Database& db, qint64 bidder);

// "确定": the unit projects placed in `adjusted` (the bidder's projects and single projects, as
// AdjustedStructure gives them, with the user's placements) become the bidder's, with their priced
// rows. Nodes are paired by position with the control price's tree: a unit project or division with a
// partner is linked to it, one without keeps its link. Every placed unit project moves under the single
// project it was placed under. The staging files go with whatever was not placed, and the bidder's
// totals are recomputed. All of that is one unit of work: on failure nothing changes and the staging
// data stays. The item matching and the admission follow in a unit of their own once that is committed.
void ApplyNonStandardImport(store::Database& db, qint64 bidder, const QList<StructureNode>& adjusted);

} // namespace bidreview::registration
