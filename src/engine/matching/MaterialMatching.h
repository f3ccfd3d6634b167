#pragma once

#include <QString>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::matching {

// The comparison key of a resource (stored in YSJG.BZ) from its name + specification + unit:
// lower case, no spaces, and the full-width signs written the ASCII way.
QString NormaliseMaterialText(const QString& text);

// Within one unit project, every resource whose key is shared with a more expensive one (or an
// equally priced one listed first) is marked isRepeat; the most expensive stays the target of
// key matching. Marks are never taken back.
void MarkDuplicateMaterials(store::Database& db, qint64 unitProjectId);

// Relinks every resource of the bidder from scratch inside its linked unit projects: first by
// code (codes starting with 99 are the tools' own numbering, and control codes shorter than 9
// characters are not real catalogue codes), then the rest by key and kind against resources
// that are not repeats. Links made by hand are discarded.
void MatchMaterials(store::Database& db, qint64 controlId, qint64 bidderId);

} // namespace bidreview::matching
