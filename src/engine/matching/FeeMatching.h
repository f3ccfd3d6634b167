#pragma once

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::matching {

// Statutory fees (GF) inside linked unit projects, by name, where the names may differ by a
// trailing "用" and a leading "危险作业"; isLowBZ marks a rate that differs from the partner's.
// Earlier links stay when no partner is found; duplicate links are re-paired in key order.
void MatchFees(store::Database& db, qint64 controlId, qint64 bidderId);

// Other items (QTXM) inside linked unit projects, by equal name; isLowBZ marks an amount that
// differs from the partner's. Earlier links stay; duplicates are re-paired as for fees.
void MatchOtherItems(store::Database& db, qint64 controlId, qint64 bidderId);

} // namespace bidreview::matching
