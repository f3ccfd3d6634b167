/*
 * Writes a typed subcontract value into QTXM.FBZJ of the row with that QTID; an unknown key
 * changes nothing.
 */
#include "registration/SubcontractValue.h"

#include "store/Database.h"

namespace bidreview::registration {

void SetSubcontractValue(store::Database& db, qint64 otherItem, double value)
{
    db.execute(QStringLiteral("UPDATE QTXM SET FBZJ=?1 WHERE QTID=?2"), {value, otherItem});
}

} // namespace bidreview::registration
