/*
 * Supplies the queries of the bidder registration grids and the status text of rejection codes.
 * QueryRegisteredBidders computes the status and button columns in SQL by binding BidderStatusText
 * results and the button captions as parameters, so the grid shows the same texts the function
 * returns.
 */
#include "registration/RegistrationList.h"

#include "review/status/RejectionCode.h"
#include "store/Database.h"
#include "store/RowSet.h"

namespace bidreview::registration {

// Any code other than the four listed, Qualification included, reads as rejected by a review.
QString BidderStatusText(int code)
{
    switch (code) {
    case review::RejectionCode::InReview:
        return QStringLiteral("评审中");
    case review::RejectionCode::Reserve:
        return QStringLiteral("备选");
    case review::RejectionCode::VoidBid:
        return QStringLiteral("无效投标");
    case review::RejectionCode::Registration:
        return QStringLiteral("登记废标");
    default:
        return QStringLiteral("评审废标");
    }
}

// The control price is the first TBR row with IsYSZJ nonzero; the join without a condition
// attaches its total to every bidder. Example: MaxKZJ 1000 and GCZJ 950 give pcje 50 and pcbl 5.
// ?1 (Registration) and ?3 (VoidBid) each serve twice, and any code outside the CASE shows the
// Qualification text.
store::RowSet QueryRegisteredBidders(store::Database& db)
{
    // A bidder without a total has no deviation either: pcje and pcbl stay empty until it is imported.
    return db.query(
        QStringLiteral(
            "SELECT t.*, k.MaxKZJ AS MaxKZJ, k.MaxKZJ - t.GCZJ AS pcje,"
            " iif(ifnull(k.MaxKZJ, 0) = 0, 0, (k.MaxKZJ - t.GCZJ) / k.MaxKZJ * 100) AS pcbl,"
            " (t.FBLX = ?1) AS fjtb, ?2 AS DeleteXM, iif(t.FBLX = ?3, ?4, '') AS QXFB,"
            " CASE t.FBLX WHEN ?5 THEN ?6 WHEN ?7 THEN ?8 WHEN ?3 THEN ?9 WHEN ?1 THEN ?10 ELSE ?11 END AS ZT"
            " FROM TBR t LEFT JOIN (SELECT GCZJ AS MaxKZJ FROM TBR WHERE IsYSZJ <> 0 ORDER BY "
            "TBRID LIMIT 1) k"
            " WHERE t.IsYSZJ = 0 ORDER BY t.TBRID"),
        {review::RejectionCode::Registration, QString::fromUtf16(kDeleteProjectButton),
         review::RejectionCode::VoidBid, QString::fromUtf16(kCancelVoidButton),
         review::RejectionCode::InReview, BidderStatusText(review::RejectionCode::InReview),
         review::RejectionCode::Reserve, BidderStatusText(review::RejectionCode::Reserve),
         BidderStatusText(review::RejectionCode::VoidBid),
         BidderStatusText(review::RejectionCode::Registration),
         BidderStatusText(review::RejectionCode::Qualification)});
}

// The two button captions are constant columns repeated on every project row.
store::RowSet QueryBidderProjects(store::Database& db, qint64 bidder)
{
    return db.query(QStringLiteral("SELECT *, ?1 AS MatchXM, ?2 AS OpenXMLFile FROM GCMS WHERE TBRID = ?3"
                                   " ORDER BY XMID"),
                    {QString::fromUtf16(kMatchProjectButton), QString::fromUtf16(kOpenFileButton), bidder});
}

} // namespace bidreview::registration
