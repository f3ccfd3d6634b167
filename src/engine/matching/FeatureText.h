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

// After the feature-number setting changed: the feature texts, then the bill and measure item flags
// of every bidder against the control price controlId (nothing to flag while it is 0).
void RefreshFeatureComparison(store::Database& db, qint64 controlId, const MatchingOptions& options);

} // namespace bidreview::matching
