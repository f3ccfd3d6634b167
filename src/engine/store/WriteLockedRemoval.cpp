#include "store/WriteLockedRemoval.h"

#include "store/Database.h"
#include "store/DatabaseError.h"

#include <QFileInfo>
#include <memory>

namespace bidreview::store {

namespace {

// Nothing when the file is missing or no database: no one can be writing to it then.
std::unique_ptr<Database> TakeWriteLock(const QString& path, std::chrono::milliseconds wait)
{
    if (!QFileInfo(path).isFile())
        return nullptr;
    std::unique_ptr<Database> db;
    try {
        db = std::make_unique<Database>(path, Database::Mode::ReadWrite, wait);
    } catch (const DatabaseError& e) {
        if (e.isBusy())
            throw;
        return nullptr;
    }
    db->executeScript(QStringLiteral("BEGIN IMMEDIATE"));
    return db;
}

// A POSIX system removes open files, so the lock holds until the files are gone and no write can slip
// in between. Windows refuses to remove a file that is open: there the lock goes just before the files.
void ReleaseBeforeRemoval([[maybe_unused]] std::unique_ptr<Database>& lock)
{
#ifdef Q_OS_WIN
    lock.reset();
#endif
}

} // namespace

QStringList RemoveUnderWriteLock(const QString& databasePath, std::chrono::milliseconds wait,
                                 const std::function<QStringList()>& remove)
{
    std::unique_ptr<Database> lock = TakeWriteLock(databasePath, wait);
    ReleaseBeforeRemoval(lock);
    return remove();
}

} // namespace bidreview::store
