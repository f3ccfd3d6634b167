#pragma once

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::registration {

// How far marking a main material reaches (parameter "同时选择或取消选择其他单位工程的相同材料的范围").
enum class MaterialMarkingScope {
    WholeProject = 0,  // "整个工程": every control-price material with the same key
    SingleProject = 1, // "当前单项": those of the material's single project
    UnitProject = 2,   // "当前单位": those of the material's unit project
};

// Marks (or unmarks) the control-price material `material` (YSJG.CLID) as a main material together
// with the materials of the same key (YSJG.BZ) within the scope. A material without a key is marked
// alone. Returns the number of materials written; 0 for an unknown material. One unit of work with its
// row of the decision record.
int MarkMaterial(store::Database& db, qint64 material, bool mark, MaterialMarkingScope scope);
// The same without a row of the record, for the bulk actions that record one row for all.
int WriteMaterialMark(store::Database& db, qint64 material, bool mark, MaterialMarkingScope scope);

} // namespace bidreview::registration
