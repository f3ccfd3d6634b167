/*
 * Reads the reason catalogue from table FByS in ID order, and reads, joins and writes the free
 * reasons text held in TBR.FByS of one bidder.
 */
#include "review/status/RejectionReasons.h"

#include "store/Database.h"
#include "store/RowSet.h"

namespace bidreview::review {

QList<RejectionReason> RejectionReasonCatalogue(store::Database& db)
{
    QList<RejectionReason> reasons;
    store::RowSet rows = db.query(QStringLiteral("SELECT ID, FByY FROM FByS ORDER BY ID"));
    // The first column is the ID and the second the reason text, in the field order of
    // RejectionReason.
    for (; !rows.atEnd(); rows.next())
        reasons.append({rows.value(0).toLongLong(), rows.value(1).toString()});
    return reasons;
}

QString JoinRejectionReasons(const QStringList& reasons)
{
    QString text;
    for (const QString& reason : reasons)
        text += reason + QStringLiteral(";\r\n");
    // Worked example: {"A","B"} first builds "A;\r\nB;\r\n", trimming removes the final CR LF, and
    // chop(1) then drops the last ";", giving "A;\r\nB".
    text = text.trimmed();
    if (!text.isEmpty())
        text.chop(1);
    return text;
}

QString RejectionReasons(store::Database& db, qint64 bidder)
{
    return db.scalar(QStringLiteral("SELECT FByS FROM TBR WHERE TBRID=?1"), {bidder}).toString();
}

void SaveRejectionReasons(store::Database& db, qint64 bidder, const QString& text)
{
    db.execute(QStringLiteral("UPDATE TBR SET FByS=?1 WHERE TBRID=?2"), {text, bidder});
}

} // namespace bidreview::review
