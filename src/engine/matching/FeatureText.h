#pragma once

#include "matching/MatchingOptions.h"

#include <QString>

namespace bidreview::store {
class Database;
}

namespace bidreview::matching {

// The normalised form of an item feature text (stored in FBFX.XMTZ1) on which feature
// comparison rests: blanks, segment separators "//" and six full-width signs do not count, and
// unless options.compareFeatureNumbers is set neither do the enumeration markers of segments.
QString NormaliseFeatureText(const QString& text, const MatchingOptions& options);

// XMTZ1 of every bill item of every side, recomputed from XMTZ (after the setting changed; the
// caller then recomputes the bill and measure item flags of all bidders).
void RecomputeFeatureTexts(store::Database& db, const MatchingOptions& options);

} // namespace bidreview::matching
