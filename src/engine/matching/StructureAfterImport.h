#pragma once

#include <QtGlobal>

namespace bidreview::core {
class Prompter;
}
namespace bidreview::store {
class Database;
}

namespace bidreview::matching {

// The structure matching that follows the import of one bid file of bidder T for its project X:
// by name, then, when nodes stay unmatched and the user agrees, by order. Returns true when the
// user also asked to link the rest by hand; the caller then opens the structure-matching dialog
// for (T, X) before it runs item matching.
bool MatchStructureAfterImport(store::Database& db, qint64 controlId, qint64 bidderId, qint64 projectId,
                               core::Prompter& prompter);

} // namespace bidreview::matching
