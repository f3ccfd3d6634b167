#include "store/DatabaseSnapshot.h"

#include "store/Database.h"
#include "store/DatabaseError.h"

#include <QDir>
#include <QFile>
#include <memory>
#include <sqlite3.h>

namespace bidreview::store {

namespace {

struct CloseTarget
{
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

[[noreturn]] void Fail(const QString& target, sqlite3* db)
{
    throw DatabaseError(QStringLiteral("无法备份工程数据库到 %1：%2")
                            .arg(QDir::toNativeSeparators(target), QString::fromUtf8(sqlite3_errmsg(db))));
}

} // namespace

void SnapshotDatabase(Database& db, const QString& target)
{
    sqlite3* opened = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(target).constData(), &opened,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, CloseTarget> copy(opened);
    if (rc != SQLITE_OK)
        Fail(target, opened);
    sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", db.handle(), "main");
    if (!backup)
        Fail(target, copy.get());
    // All pages in one step: the source is read in one read transaction, so the copy is one moment's state.
    const int stepped = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE)
        Fail(target, copy.get());
    // One file, no journal beside it, so the bytes read afterwards are the whole database.
    if (sqlite3_exec(copy.get(), "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail(target, copy.get());
}

} // namespace bidreview::store
