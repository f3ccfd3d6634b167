#pragma once

#include <QString>

namespace bidreview::store {
class Database;
class RowSet;
} // namespace bidreview::store

namespace bidreview::registration {

inline constexpr char16_t kDeleteProjectButton[] = u"删除工程";
inline constexpr char16_t kCancelVoidButton[] = u"取消废标";
inline constexpr char16_t kMatchProjectButton[] = u"匹配项目";
inline constexpr char16_t kOpenFileButton[] = u"打开文件";

// The bidder list of "增加投标人": every bidder (never the control price) with all its TBR columns
// and MaxKZJ (the control price), pcje (control price - total), pcbl (pcje in percent of the control
// price, 0 when that is 0), fjtb (rejected at registration), DeleteXM ("删除工程") and QXFB
// ("取消废标" on void bids, empty otherwise) and ZT (BidderStatusText of its code); by TBRID.
store::RowSet QueryRegisteredBidders(store::Database& db);

// What the committee reads of a bidder's rejection code: in review, reserve, void, rejected at
// registration (also a bid not yet imported or above the control price), rejected by a review.
QString BidderStatusText(int code);

// The project rows of the bidder with the button texts MatchXM ("匹配项目") and OpenXMLFile
// ("打开文件"); by XMID.
store::RowSet QueryBidderProjects(store::Database& db, qint64 bidder);

} // namespace bidreview::registration
