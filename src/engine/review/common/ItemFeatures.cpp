/*
 * Reads bill item features (XMTZ) from FBFX. For a bidder's item it returns its own features and,
 * through its DYID, those of the linked control item. For a control item it returns its features
 * alone.
 */
#include "review/common/ItemFeatures.h"

#include "store/Database.h"
#include "store/RowSet.h"

namespace bidreview::review {

ItemFeatures BillItemFeatures(store::Database& db, qint64 bidderItem)
{
    store::RowSet rows = db.query(
        QStringLiteral(
            "SELECT t.XMTZ, y.XMTZ FROM FBFX t LEFT JOIN FBFX y ON y.QDID = t.DYID WHERE t.QDID = ?1"),
        {bidderItem});
    if (rows.atEnd())
        return {};
    return {rows.value(0).toString(), rows.value(1).toString()};
}

QString ControlBillItemFeatures(store::Database& db, qint64 controlItem)
{
    return db.scalar(QStringLiteral("SELECT XMTZ FROM FBFX WHERE QDID = ?1"), {controlItem}).toString();
}

} // namespace bidreview::review
