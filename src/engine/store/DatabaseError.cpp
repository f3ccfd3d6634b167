#include "store/DatabaseError.h"

#include <sqlite3.h>

namespace bidreview::store {

namespace {

// SQLITE_BUSY and SQLITE_LOCKED in any of their extended forms, whose low byte is the primary code.
bool IsBusyCode(int code)
{
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

} // namespace

DatabaseError::DatabaseError(const QString& message, int code)
    : core::EngineError(IsBusyCode(code) ? kDatabaseBusyMessage : message), m_code(code)
{
}

bool DatabaseError::isBusy() const
{
    return IsBusyCode(m_code);
}

} // namespace bidreview::store
