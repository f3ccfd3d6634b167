#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// One reason of the catalogue (table FByS), in display order.
struct RejectionReason
{
    qint64 id = 0;
    QString text;
};

QList<RejectionReason> RejectionReasonCatalogue(store::Database& db);

// The reasons text of a bidder from the chosen reasons, in the order given: each followed by ";" and
// CR LF, surrounding blanks and line breaks trimmed, the final ";" dropped. No reason gives "".
QString JoinRejectionReasons(const QStringList& reasons);

// TBR.FByS of the bidder ("" when it has none or does not exist).
QString RejectionReasons(store::Database& db, qint64 bidder);
// Replaces TBR.FByS of the bidder, even with an empty text.
void SaveRejectionReasons(store::Database& db, qint64 bidder, const QString& text);

} // namespace bidreview::review
