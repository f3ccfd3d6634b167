#include "store/Transaction.h"

#include "store/Database.h"

#include <QString>

namespace bidreview::store {

Transaction::Transaction(Database& db) : m_db(db)
{
    // IMMEDIATE takes the write lock at once, so the transaction cannot fail half-way for a lock.
    m_db.executeScript(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    if (m_open) {
        try {
            rollback();
        } catch (...) {
            // Nothing more can be done in a destructor; SQLite has ended the transaction already.
        }
    }
}

void Transaction::commit()
{
    m_db.executeScript(QStringLiteral("COMMIT"));
    m_open = false;
}

void Transaction::rollback()
{
    m_open = false;
    if (m_db.inTransaction())
        m_db.executeScript(QStringLiteral("ROLLBACK"));
}

} // namespace bidreview::store
