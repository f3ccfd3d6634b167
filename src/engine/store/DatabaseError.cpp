#include "store/DatabaseError.h"

#include "core/ErrorDetail.h"

#include <sqlite3.h>

namespace bidreview::store {

namespace {

// SQLITE_BUSY and SQLITE_LOCKED in any of their extended forms, whose low byte is the primary code.
bool IsBusyCode(int code)
{
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The failures a user meets without any fault of the program, told in the user's words.
QString UserMessageOf(int code)
{
    switch (code & 0xFF) {
    case SQLITE_FULL:
        return QStringLiteral("磁盘空间不足，数据库无法写入，本次操作未保存。");
    case SQLITE_IOERR:
        return QStringLiteral("数据库文件读写失败，本次操作未保存。");
    default:
        return {};
    }
}

// A busy database, a full disk and a failed read or write are told in the user's words; the engine's
// own text (with the statement it ran) stays as the detail.
QString MessageOf(const QString& message, int code)
{
    if (IsBusyCode(code))
        return kDatabaseBusyMessage;
    const QString user = UserMessageOf(code);
    return user.isEmpty() ? message : core::WithErrorDetail(user, message);
}

} // namespace

DatabaseError::DatabaseError(const QString& message, int code)
    : core::EngineError(MessageOf(message, code)), m_code(code)
{
}

bool DatabaseError::isBusy() const
{
    return IsBusyCode(m_code);
}

} // namespace bidreview::store
