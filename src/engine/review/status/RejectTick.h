#pragma once

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// The reject tick of a bidder list: ticked writes the screen's code, unticked puts the bidder
// back in review, whatever code it held before. One statement, no question asked.
// Returns false (and writes nothing) for a code no tick may write or a bidder that does not exist.
bool ApplyRejectTick(store::Database& db, int stageCode, qint64 bidder, bool ticked);

// Clears the reject tick of one screen only: the bidder goes back in review when it holds exactly
// stageCode. A bidder rejected elsewhere, declared void or a reserve keeps its code, and the EngineError
// says which code it holds (a void bid comes back only through the reserves step, never through a tick).
void ClearRejectTick(store::Database& db, int stageCode, qint64 bidder);

} // namespace bidreview::review
