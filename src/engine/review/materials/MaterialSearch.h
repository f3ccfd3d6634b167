#pragma once

#include "review/common/BoundSql.h"

#include <QString>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// "查询字段：" of the resource search.
enum class MaterialSearchField {
    Code,          // 材料编号: BH
    Name,          // 材料名称: MC when exact, the key BZ otherwise
    Specification, // 材料规格: GG
    Price,         // 材料单价: DJ, always compared as a number
};

struct MaterialSearch
{
    MaterialSearchField field = MaterialSearchField::Name;
    QString text;
    bool exact = false;         // 完全匹配
    bool unmatchedOnly = false; // 仅查找未对应的材料
};

// The bidder's resources of its unit project linked to the control-price unit project, searched:
// exact, the field equals the text; otherwise every word of the text (split at single spaces) occurs
// in the field, an empty text matching every row with a value. Words and values are bound. A price is
// compared as the number the text reads as; a text that is no number finds nothing. Every YSJG
// column plus pp "匹配" and dystate "已对应"/"未对应"; ordered by BH. Row key: CLID.
BoundSql MaterialSearchQuery(qint64 bidder, qint64 controlUnitProject, const MaterialSearch& search);

// The unit project (DWGCID) of a resource; 0 for none.
qint64 MaterialUnitProject(store::Database& db, qint64 material);

} // namespace bidreview::review
