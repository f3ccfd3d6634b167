#pragma once

#include <QString>

namespace bidreview::store {

class Database;

// A consistent copy of the open database in a new file, through SQLite's backup interface: a copy of the
// file while another program writes to it could be torn. Throws DatabaseError when it fails.
void SnapshotDatabase(Database& db, const QString& target);

} // namespace bidreview::store
