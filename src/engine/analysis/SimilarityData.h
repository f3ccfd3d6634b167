#pragma once

#include "analysis/ComparisonTable.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <cmath>
#include <limits>
#include <vector>

namespace bidreview::store {
class Database;
}
namespace bidreview::review {
struct ReviewContext;
}

namespace bidreview::analysis {

inline constexpr double kNoPrice = std::numeric_limits<double>::quiet_NaN();
inline constexpr qint64 kNoCents = std::numeric_limits<qint64>::min();

// Prices compare to the cent, as a bid states them.
inline qint64 Cents(double value)
{
    return std::llround(value * 100);
}

// A priced row of the control price (bill items, then quantity-priced measure items).
struct ControlItem
{
    ComparisonTable table = ComparisonTable::BillItems;
    qint64 key = 0;
    QString code, name, unit;
    double price = kNoPrice;
};

// A row of a bidder that no control price row is linked to.
struct ExtraItem
{
    ComparisonTable table = ComparisonTable::BillItems;
    QString code, name, unit;
    double price = kNoPrice;
};

struct StatedError
{
    double stated = 0, corrected = 0;
};

// What one bidder's bid says about each control price row, loaded once so that every pair compares in
// memory. Indexes are those of SimilarityData::items.
struct BidderRows
{
    qint64 tbrid = 0;
    std::vector<char> linked;   // a row of the bidder is linked to the control row
    std::vector<double> prices; // its unit price; kNoPrice when none
    // Worked out once per bidder rather than once per pair: the price in cents (kNoCents when none),
    // its ratio to the control price (NaN when either is missing or the control price is 0), and
    // whether it is exactly the control price.
    std::vector<qint64> cents;
    std::vector<double> ratios;
    std::vector<char> atControl;
    QHash<int, StatedError> errors;   // bill items whose stated amount the correction does not confirm
    QHash<qint64, QString> changes;   // ChangeKey -> the changed quantity, features or name
    QHash<QString, ExtraItem> extras; // ExtraKey -> the unlinked row
    QHash<QString, QString> header;   // HeaderKey -> the value of an attribute the bidder wrote itself
};

struct SimilarityData
{
    std::vector<ControlItem> items;
    QList<BidderRows> bidders; // BatchBidders order
    std::vector<int> missing;  // per control row: bidders without a linked row
    QHash<QString, int>
        shares; // ShareKey of a change or header value, or ExtraIdentity -> bidders that have it
};

// Quantity (0) or features / name (1) changed on control row `index`.
inline qint64 ChangeKey(int index, int kind)
{
    return qint64(index) * 2 + kind;
}

// The item without its price, and with it.
QString ExtraIdentity(const ExtraItem& item);
QString ExtraKey(const ExtraItem& item);
// A header attribute of one control-price project: caption and the project's key.
QString HeaderKey(const QString& caption, qint64 project);
// The caption part of a HeaderKey.
QString HeaderCaption(const QString& key);
// The keys the shares count under: the trait and its value.
QString ShareKey(const QString& key, const QString& value);
QString ShareKey(qint64 key, const QString& value);

// Every bidder of BatchBidderFilter under the context's method with its linked, unlinked and
// erroneous rows and its own header attributes: a few statements over the whole project.
SimilarityData LoadSimilarityData(store::Database& db, const review::ReviewContext& context);

} // namespace bidreview::analysis
