#pragma once

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::matching {

// The whole item matching of one bidder after its structure is linked, as one transaction:
// bill items, rate-priced and quantity-priced measure items, statutory fees, other items and
// the resource prices, with their difference flags. Every row of the bidder left without a partner
// holds DYID 0 afterwards. The caller ranks the reserves afterwards.
void MatchItems(store::Database& db, qint64 controlId, qint64 bidderId);

} // namespace bidreview::matching
