/*
 * Builds the pieces of conclusion texts: numbered lines from a row set, headed sections that
 * disappear when their body is empty, stored numbers as text, and SQL fragments that spell a row's
 * structure path. StoreConclusion writes one built text per bidder into a TBR column inside a
 * single unit of work.
 */
#include "review/common/ConclusionText.h"

#include "core/NumberText.h"
#include "review/common/BatchBidders.h"
#include "review/common/ConclusionLines.h"
#include "store/Database.h"
#include "store/RowSet.h"
#include "store/UnitOfWork.h"

namespace bidreview::review {

QString NumberedLines(store::RowSet& rows, const std::function<QString(const store::RowSet&)>& line,
                      const QString& between)
{
    QString text;
    int number = 0;
    // number runs 1, 2, ... and goes to NumberedLine. The separator is added only before the
    // second and later lines, so two rows give line1 CR LF, between, line2 CR LF. An empty row set
    // gives an empty string.
    for (; !rows.atEnd(); rows.next()) {
        if (number > 0)
            text += between;
        ++number;
        text += NumberedLine(number) + line(rows) + QString::fromUtf16(kLineEnd);
    }
    return text;
}

QString Headed(const QString& heading, const QString& body)
{
    return body.isEmpty() ? QString() : heading + QString::fromUtf16(kLineEnd) + body;
}

QString Headed(const char16_t* heading, const QString& body)
{
    return Headed(QString::fromUtf16(heading), body);
}

QString StoredNumber(const QVariant& value)
{
    return value.isNull() ? QString() : core::FloatText(value.toDouble());
}

void StoreConclusion(store::Database& db, int method, qint64 bidder, const QString& column,
                     const std::function<QString(qint64)>& build)
{
    // One guard spans every UPDATE, so all the bidders' texts are committed together. An exception
    // from build or execute skips commit.
    store::UnitOfWork work(db);
    for (const qint64 t : BiddersOf(db, method, bidder))
        db.execute(QStringLiteral("UPDATE TBR SET %1=?1 WHERE TBRID=?2").arg(column), {build(t), t});
    work.commit();
}

QString UnitPathExpression()
{
    return QStringLiteral("(ifnull(s.XMMC,'') || '->' || ifnull(u.DWGCMC,''))");
}

QString DivisionPathExpression()
{
    return QStringLiteral("(ifnull(s.XMMC,'') || '->' || ifnull(u.DWGCMC,'') || '->' || ifnull(f.FBMC,''))");
}

QString UnitPathJoins(const QString& row)
{
    // row is the alias of the table that carries DWGCID. The joins introduce the aliases u and s
    // that both path expressions read.
    return QStringLiteral(" LEFT JOIN DWGC u ON u.DWGCID=") + row +
           QStringLiteral(".DWGCID LEFT JOIN GCXM s ON s.DXGCID=u.DXGCID");
}

} // namespace bidreview::review
