#pragma once

#include "store/Database.h"
#include "store/Transaction.h"

#include <QString>
#include <optional>

namespace bidreview::matching {

// One matching operation commits or rolls back as a whole. Standing alone it is a transaction of
// its own; inside a caller's transaction (the import runs item matching inside its unit of work,
// item matching runs its steps inside its own) it is a savepoint, so a failed step is undone
// even when the caller goes on.
class OperationTransaction final
{
  public:
    explicit OperationTransaction(store::Database& db) : m_db(db)
    {
        if (!db.inTransaction()) {
            m_transaction.emplace(db);
            return;
        }
        static int counter = 0;
        m_savepoint = QStringLiteral("matching_%1").arg(++counter);
        m_db.executeScript(QStringLiteral("SAVEPOINT ") + m_savepoint);
    }
    ~OperationTransaction()
    {
        if (m_savepoint.isEmpty() || m_released)
            return;
        try {
            m_db.executeScript(QStringLiteral("ROLLBACK TO ") + m_savepoint);
            m_db.executeScript(QStringLiteral("RELEASE ") + m_savepoint);
        } catch (...) {
            // The caller's transaction is being abandoned anyway when this fails.
        }
    }
    OperationTransaction(const OperationTransaction&) = delete;
    OperationTransaction& operator=(const OperationTransaction&) = delete;

    void commit()
    {
        if (m_transaction) {
            m_transaction->commit();
        } else if (!m_released) {
            m_db.executeScript(QStringLiteral("RELEASE ") + m_savepoint);
            m_released = true;
        }
    }

  private:
    store::Database& m_db;
    std::optional<store::Transaction> m_transaction;
    QString m_savepoint;
    bool m_released = false;
};

} // namespace bidreview::matching
