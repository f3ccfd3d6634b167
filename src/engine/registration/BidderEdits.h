#pragma once

#include <QString>
#include <optional>

namespace bidreview::store {
class Database;
}

namespace bidreview::registration {

// The columns of the bidder list of "增加投标人" a user may type into.
enum class BidderField {
    Name,        // TBR, written to TBDW as well
    Manager,     // XMJL
    Quality,     // ZL
    Period,      // GQ, a number
    Bond,        // TBBZJ, a number
    TenderPrice, // TBBJ, a number; the price limits follow it
};

// The field a grid column shows by its query field name ("TBR", "XMJL", "GQ", ... case ignored);
// nothing for a column that is not typed into.
std::optional<BidderField> BidderFieldOfColumn(const QString& fieldName);

// What a number cell of the list stores for the typed text: the number it reads as, or 0 for a blank
// or anything that is not a number ("abc", "1-2").
double BidderNumberOfText(const QString& text);

enum class BidderEdit {
    Refused,       // nothing written: a blank name, or no such bidder
    Written,       // the one field changed
    LimitsApplied, // the tender price changed and the price limits and reserves were decided again
};

// Writes what the user typed into the field of the bidder at once. A blank name is refused, since a
// bidder without a name cannot be told apart on any list. After the tender price the bidder's price
// limits are applied and the reserves ranked again (the limits clear reserve status, so the seven
// lowest have to be chosen anew). The control-price row is never touched. One unit of work.
BidderEdit EditBidderField(store::Database& db, qint64 bidder, BidderField field, const QString& text);

// The reject tick of the registration list: code 3 when ticked, back in review (0) when not.
bool SetRejectedAtRegistration(store::Database& db, qint64 bidder, bool rejected);

} // namespace bidreview::registration
