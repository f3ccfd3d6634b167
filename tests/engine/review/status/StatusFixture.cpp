/*
 * Implements StatusFixture: a fresh project database in its own temporary directory, a
 * control-price row, a PARAM row, and helpers that add bidders and read their rejection codes
 * back. Each fixture owns its own file, so tests share no database state.
 */
#include "StatusFixture.h"

#include "store/RowSet.h"
#include "store/Schema.h"

namespace bidreview::statustest {

StatusFixture::StatusFixture(double controlPrice)
{
    m_db = std::make_unique<store::Database>(m_dir.filePath(QStringLiteral("project.mdb")),
                                             store::Database::Mode::Create);
    store::CreateProjectSchema(*m_db);
    // IsYSZJ=1 marks the control-price row; its TBRID is kept for tests that need it.
    m_db->execute(QStringLiteral("INSERT INTO TBR (IsYSZJ, GCZJ) VALUES (1, ?1)"), {controlPrice});
    m_control = m_db->lastInsertId();
    m_db->execute(QStringLiteral("INSERT INTO PARAM (BZJXS, K1DECIMAL) VALUES (5, 2)"));
}

qint64 StatusFixture::addBidder(const QVariant& total, int code, const QString& name)
{
    // Unnamed bidders are numbered 投标人1, 投标人2 and so on in the order added. The same name goes
    // into both TBR and TBDW through ?1.
    const QString bidderName = name.isEmpty() ? QStringLiteral("投标人%1").arg(++m_count) : name;
    m_db->execute(
        QStringLiteral("INSERT INTO TBR (IsYSZJ, TBR, TBDW, GCZJ, FBLX) VALUES (0, ?1, ?1, ?2, ?3)"),
        {bidderName, total, code});
    return m_db->lastInsertId();
}

void StatusFixture::setLowestControlPrice(const QVariant& price)
{
    m_db->execute(QStringLiteral("UPDATE PARAM SET lowestKZJ=?1"), {price});
}

int StatusFixture::code(qint64 bidder)
{
    // A null FBLX reads as 0.
    return m_db->scalar(QStringLiteral("SELECT FBLX FROM TBR WHERE TBRID=?1"), {bidder}).toInt();
}

QList<qint64> StatusFixture::withCode(int code)
{
    QList<qint64> ids;
    store::RowSet rows = m_db->query(
        QStringLiteral("SELECT TBRID FROM TBR WHERE IsYSZJ=0 AND FBLX=?1 ORDER BY TBRID"), {code});
    for (; !rows.atEnd(); rows.next())
        ids.append(rows.value(0).toLongLong());
    return ids;
}

} // namespace bidreview::statustest
