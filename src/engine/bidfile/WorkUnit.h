#pragma once

#include "store/Transaction.h"

#include <QString>
#include <optional>

namespace bidreview::store {
class Database;
}

namespace bidreview::bidfile {

// All-or-nothing unit of work: a transaction of its own, or a savepoint when the caller already runs
// one, so the same operation can stand alone or be part of a larger one. Undone unless committed.
class WorkUnit final
{
public:
    explicit WorkUnit(store::Database& db);
    ~WorkUnit();
    WorkUnit(const WorkUnit&) = delete;
    WorkUnit& operator=(const WorkUnit&) = delete;

    void commit();

private:
    store::Database& m_db;
    std::optional<store::Transaction> m_transaction;
    QString m_savepoint;
    bool m_open = true;
};

} // namespace bidreview::bidfile
