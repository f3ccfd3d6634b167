/*
 * Finds the levels of the control price's hierarchy at which a key exists. For single project,
 * unit project and division it counts the rows of that level's table with the control's TBRID and
 * the key. It then lists one node for each level that has at least one row.
 */
#include "analysis/ControlNodes.h"

#include "store/Database.h"

namespace bidreview::analysis {

QList<review::ReviewNode> ControlNodesWithKey(store::Database& db, qint64 control, qint64 key)
{
    struct Level
    {
        review::NodeLevel level;
        const char* table;
        const char* column;
    };
    // Checked in this order, so the nodes come from the highest level down; a key found at several
    // levels yields several nodes.
    static constexpr Level kLevels[] = {{review::NodeLevel::SingleProject, "GCXM", "DXGCID"},
                                        {review::NodeLevel::UnitProject, "DWGC", "DWGCID"},
                                        {review::NodeLevel::Division, "FB", "FBID"}};
    QList<review::ReviewNode> nodes;
    for (const Level& level : kLevels) {
        // Table and column come from the fixed list above; only the TBRID and key are bound as
        // values.
        const QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE TBRID=?1 AND %2=?2")
                                .arg(QLatin1String(level.table), QLatin1String(level.column));
        if (db.scalar(sql, {control, key}).toLongLong() > 0)
            nodes.append({level.level, key});
    }
    return nodes;
}

} // namespace bidreview::analysis
