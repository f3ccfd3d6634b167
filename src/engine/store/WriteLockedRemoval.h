#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

namespace bidreview::store {

// Removes a database's files (remove does it and returns those it could not remove) while holding the
// database's write lock, so that no other process is in the middle of writing to it. A write in progress
// makes it fail with DatabaseError (isBusy()) after waiting at most wait, without removing anything;
// a write that comes afterwards finds its file gone (see Transaction). A missing file, or one that is
// no database, needs no lock.
QStringList RemoveUnderWriteLock(const QString& databasePath, std::chrono::milliseconds wait,
                                 const std::function<QStringList()>& remove);

} // namespace bidreview::store
