#pragma once

#include "store/SqlValue.h"

#include <QString>

namespace bidreview::review {

// A statement or a condition with the values it binds. Placeholders are numbered (?1, ?2, ...) from
// the firstParameter the builder was asked for, so pieces can be appended to a statement that binds
// values of its own: the piece's params then follow the statement's.
struct BoundSql
{
    QString sql;
    store::SqlParams params;
};

} // namespace bidreview::review
