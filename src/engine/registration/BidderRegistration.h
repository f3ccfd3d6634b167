#pragma once

#include <QList>
#include <QString>

namespace bidreview::store {
class Database;
}

namespace bidreview::registration {

inline constexpr char16_t kBidderNameRequiredMessage[] = u"投标单位名称不能为空";
inline constexpr char16_t kDeleteBidderQuestion[] = u"是否确定要删除当前的投标人?";
// DeleteBidder on the owner of every project row that is not the control price's.
inline constexpr qint64 kAllBidderOwners = -2;

// "增加投标人": a TBR row named `name` (TBR and TBDW) with rejection code 3, and one empty project row
// per control-price project, linked to it by DYID and carrying its name, pricing type and specialty.
// Returns the new TBRID, or 0 for a blank name (nothing is added). One unit of work.
qint64 RegisterBidder(store::Database& db, const QString& name);

// Deletes every project row of the bidder with its imported data; with deleteBidderRow also the
// bidder itself with its judges' verdicts and materials-review prices. kAllBidderOwners applies this
// to every owner of project rows other than the control price (bidders without project rows stay).
// The caller ranks the reserves afterwards. One unit of work.
void DeleteBidder(store::Database& db, qint64 bidder, bool deleteBidderRow);

// "删除" on the bidder list: each bidder with its data, then the reserves ranked again, since a deleted
// bidder in review lets a reserve bidder move up. One unit of work.
void DeleteBidders(store::Database& db, const QList<qint64>& bidders);

} // namespace bidreview::registration
