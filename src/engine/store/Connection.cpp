#include "store/Connection.h"

#include "core/Prompter.h"
#include "store/DatabaseError.h"

#include <QFileInfo>

namespace bidreview::store {

bool OpenDatabase(std::unique_ptr<Database>& connection, const QString& path, core::Prompter& prompter,
                  Database::Mode mode)
{
    connection.reset();
    try {
        // SQLite would happily open a folder name or create a file; neither is a database of ours.
        if (mode != Database::Mode::Create && !QFileInfo(path).isFile())
            throw DatabaseError(QStringLiteral("no such file"));
        connection = std::make_unique<Database>(path, mode);
        return true;
    } catch (const DatabaseError&) {
        connection.reset();
        prompter.inform(kConnectFailedMessage);
        return false;
    }
}

} // namespace bidreview::store
