#pragma once

#include "store/Transaction.h"

#include <QString>
#include <optional>

namespace bidreview::store {

class Database;

// All-or-nothing unit of work: a transaction of its own, or a savepoint when the caller already runs
// one, so the same operation can stand alone or be part of a larger one (an import runs matching
// inside its own unit; a failed step is undone even when the caller goes on). Undone unless committed.
class UnitOfWork final
{
  public:
    explicit UnitOfWork(Database& db);
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;

    void commit();

  private:
    Database& m_db;
    std::optional<Transaction> m_transaction;
    QString m_savepoint;
    bool m_open = true;
};

} // namespace bidreview::store
