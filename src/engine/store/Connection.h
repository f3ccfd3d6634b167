#pragma once

#include "store/Database.h"

#include <QString>
#include <memory>

namespace bidreview::core {
class Prompter;
}

namespace bidreview::store {

// Shown whenever a registry or project database cannot be opened.
inline const QString kConnectFailedMessage = QStringLiteral("数据库连接失败,请确认!");

// Closes whatever the connection held, then opens path on it. On failure the user is told
// kConnectFailedMessage, the connection stays empty and the result is false.
// A missing file is a failure: opening never creates a database.
bool OpenDatabase(std::unique_ptr<Database>& connection, const QString& path, core::Prompter& prompter,
                  Database::Mode mode = Database::Mode::ReadWrite);

} // namespace bidreview::store
