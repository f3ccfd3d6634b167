#pragma once

#include <QString>

namespace bidreview::store {
class Database;
}

namespace bidreview::matching {

enum class StructureLevel { SingleProject, UnitProject, Division };

// The display path of a structure node: names from the single project down, joined by "->".
// A node that does not exist (a measure row without division asks for division 0) keeps the
// separators with empty names, so the path of its level still lines up in conclusion texts.
QString StructurePathName(store::Database& db, StructureLevel level, qint64 key);

} // namespace bidreview::matching
