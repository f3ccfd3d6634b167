#include "store/UnitOfWork.h"

#include "store/Database.h"

namespace bidreview::store {

namespace {

int g_savepointCount = 0;

} // namespace

UnitOfWork::UnitOfWork(Database& db) : m_db(db)
{
    if (!db.inTransaction()) {
        m_transaction.emplace(db);
        return;
    }
    m_savepoint = QStringLiteral("unit_of_work_%1").arg(++g_savepointCount);
    m_db.executeScript(QStringLiteral("SAVEPOINT ") + m_savepoint);
}

UnitOfWork::~UnitOfWork()
{
    if (!m_open || m_transaction)
        return; // the transaction rolls itself back
    try {
        if (m_db.inTransaction())
            m_db.executeScript(QStringLiteral("ROLLBACK TO ") + m_savepoint + QStringLiteral("; RELEASE ") +
                               m_savepoint);
    } catch (const std::exception&) {
        // A destructor cannot report; the caller's transaction, being abandoned, undoes the rest.
    }
}

void UnitOfWork::commit()
{
    if (m_transaction)
        m_transaction->commit();
    else
        m_db.executeScript(QStringLiteral("RELEASE ") + m_savepoint);
    m_open = false;
}

} // namespace bidreview::store
