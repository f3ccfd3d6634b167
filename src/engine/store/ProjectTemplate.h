#pragma once

#include <QString>
#include <functional>

namespace bidreview::store {

class Database;

// Makes a new project database at target from the template database: a consistent copy of the
// template, brought to the current schema, then prepare(db) for the caller's rows. The file is built
// under a temporary name and moved into place only when complete, so a failure never leaves a
// half-written project behind. Refuses a target that exists. Throws DatabaseError.
void CreateProjectDatabase(const QString& templatePath, const QString& target,
                           const std::function<void(Database&)>& prepare = {});

} // namespace bidreview::store
