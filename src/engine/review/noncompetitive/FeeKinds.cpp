/*
 * Produces SQL fragments that normalise fee names and recognise the non-competitive fee kinds.
 */
#include "review/noncompetitive/FeeKinds.h"

namespace bidreview::review {

QString NormalisedFeeNameSql(const QString& column)
{
    // Only these three exact names lose their last character, for example "文明施工费" becomes "文明施工".
    // Any other name, such as "文明施工措施费", is unchanged.
    return QStringLiteral(
               "iif(%1 IN ('文明施工费','安全施工费','临时设施费'), substr(%1, 1, length(%1)-1), %1)")
        .arg(column);
}

QString IsNonCompetitiveFeeSql(const QString& name)
{
    // Prefix matches use LIKE with a trailing '%'. "优良工程增加费" must match exactly.
    return QStringLiteral("(%1 LIKE '文明施工%' OR %1 LIKE '安全施工%' OR %1 LIKE '临时设施%' OR "
                          "%1 LIKE '环境保护%' OR %1 LIKE '大型机械设备检测%' OR %1 = '优良工程增加费')")
        .arg(name);
}

} // namespace bidreview::review
