#include "bidfile/WorkUnit.h"

#include "store/Database.h"

namespace bidreview::bidfile {

namespace {

int g_savepointCount = 0;

} // namespace

WorkUnit::WorkUnit(store::Database& db) : m_db(db)
{
    if (!db.inTransaction()) {
        m_transaction.emplace(db);
        return;
    }
    m_savepoint = QStringLiteral("bidfile_work_%1").arg(++g_savepointCount);
    m_db.executeScript(QStringLiteral("SAVEPOINT ") + m_savepoint);
}

WorkUnit::~WorkUnit()
{
    if (!m_open || m_transaction)
        return; // the transaction rolls itself back
    try {
        if (m_db.inTransaction())
            m_db.executeScript(QStringLiteral("ROLLBACK TO ") + m_savepoint + QStringLiteral("; RELEASE ")
                               + m_savepoint);
    } catch (...) {
        // Nothing more can be done in a destructor; the caller's transaction decides.
    }
}

void WorkUnit::commit()
{
    if (m_transaction)
        m_transaction->commit();
    else
        m_db.executeScript(QStringLiteral("RELEASE ") + m_savepoint);
    m_open = false;
}

} // namespace bidreview::bidfile
