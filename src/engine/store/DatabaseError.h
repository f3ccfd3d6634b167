#pragma once

#include "core/EngineError.h"

namespace bidreview::store {

// What the user is told when another operation (another window or program) holds the database longer
// than a connection waits for it.
inline const QString kDatabaseBusyMessage = QStringLiteral("工程正被其他操作占用，请稍后再试");

// Raised for every failure of the database engine; carries the engine's own message, except for a
// database that another connection holds, which is told in the user's words (kDatabaseBusyMessage).
class DatabaseError : public core::EngineError
{
  public:
    explicit DatabaseError(const QString& message, int code = 0);

    int code() const { return m_code; }
    // Another connection held the lock for the whole busy timeout; nothing of this operation was written.
    bool isBusy() const;

  private:
    int m_code;
};

} // namespace bidreview::store
