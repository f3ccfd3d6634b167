#pragma once

namespace bidreview::store {

class Database;

// One transaction; rolls back when destroyed without commit(), so an exception undoes every change.
// It starts with the connection's deferred writes (Database::deferWrite) and fails at once when the
// file was deleted since it was opened.
class Transaction final
{
  public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();

  private:
    Database& m_db;
    bool m_open = true;
};

} // namespace bidreview::store
