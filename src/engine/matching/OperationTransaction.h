#pragma once

#include "store/Database.h"
#include "store/Transaction.h"

#include <optional>

namespace bidreview::matching {

// One matching operation commits or rolls back as a whole. When the caller already holds a
// transaction (item matching runs its steps inside one), the operation joins it instead of
// trying to open a second one, which SQLite does not allow.
class OperationTransaction final
{
public:
    explicit OperationTransaction(store::Database& db)
    {
        if (!db.inTransaction())
            m_transaction.emplace(db);
    }
    OperationTransaction(const OperationTransaction&) = delete;
    OperationTransaction& operator=(const OperationTransaction&) = delete;

    void commit()
    {
        if (m_transaction)
            m_transaction->commit();
    }

private:
    std::optional<store::Transaction> m_transaction;
};

} // namespace bidreview::matching
