#pragma once

#include "review/common/ReviewContext.h"

#include <QString>

namespace bidreview::core {
class SysConfig;
}
namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// The condition that leaves bill items without code or unit out of the conformity counts and lists
// (" AND alias.XMBM<>'' AND alias.JLDW<>''"), or "" when they are reviewed. Bill items only.
QString BlankCodeCondition(bool reviewBlankCodeItems, const QString& alias);

// The check box "忽略编码及单位为空清单": stores the negation of `ignore` in the workstation setting,
// updates context and recounts every bidder of BatchBidderFilter. Throws core::EngineError when the
// settings file cannot be written (nothing is recounted then).
void SetIgnoreBlankCodeItems(store::Database& db, core::SysConfig& settings, ReviewContext& context,
                             bool ignore);

} // namespace bidreview::review
