#include "review/conformity/BlankCodeFilter.h"

#include "core/EngineError.h"
#include "core/SysConfig.h"
#include "review/conformity/ConformityCounts.h"

namespace bidreview::review {

QString BlankCodeCondition(bool reviewBlankCodeItems, const QString& alias)
{
    if (reviewBlankCodeItems)
        return {};
    // A NULL code or unit fails the comparison as well, so it is left out like an empty one.
    return QStringLiteral(" AND ") + alias + QStringLiteral(".XMBM<>'' AND ") + alias +
           QStringLiteral(".JLDW<>''");
}

void SetIgnoreBlankCodeItems(store::Database& db, core::SysConfig& settings, ReviewContext& context,
                             bool ignore)
{
    if (!settings.setReviewItemsWithoutCodeAndUnit(!ignore))
        throw core::EngineError(settings.lastError());
    context.reviewBlankCodeItems = !ignore;
    CountConformityDifferences(db, context);
}

} // namespace bidreview::review
