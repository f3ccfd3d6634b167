/*
 * Writes the typed cells of the bidder registration list into table TBR. kColumns maps each
 * BidderField to its column and serves both directions: BidderFieldOfColumn finds a field by grid
 * column, and WriteField builds the UPDATE from it. EditBidderField turns the text into a value by
 * field kind, writes it in one unit of work, and runs the admission again only after a tender
 * price. Every UPDATE requires IsYSZJ=0, so such rows count as unchanged.
 */
#include "registration/BidderEdits.h"

#include "core/NumberParse.h"
#include "review/status/Admission.h"
#include "review/status/RejectTick.h"
#include "review/status/RejectionCode.h"
#include "store/Database.h"
#include "store/UnitOfWork.h"

#include <QVariant>
#include <array>

namespace bidreview::registration {

namespace {

struct FieldColumn
{
    BidderField field;
    const char* column;
};

// Each field appears once, and every lookup is a linear scan. Name writes through its own
// statement, which also sets TBDW.
constexpr std::array<FieldColumn, 6> kColumns{{
    {BidderField::Name, "TBR"},
    {BidderField::Manager, "XMJL"},
    {BidderField::Quality, "ZL"},
    {BidderField::Period, "GQ"},
    {BidderField::Bond, "TBBZJ"},
    {BidderField::TenderPrice, "TBBJ"},
}};

QString ColumnOf(BidderField field)
{
    for (const FieldColumn& entry : kColumns)
        if (entry.field == field)
            return QLatin1String(entry.column);
    return {};
}

// An emptied text field is stored as no value, like an attribute a bid file leaves out.
QVariant TextValue(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Column names come from the table above, never from the caller, so they may go into the text.
int WriteField(store::Database& db, qint64 bidder, BidderField field, const QVariant& value)
{
    // The count of changed rows is returned, so a missing bidder or a filtered-out row gives 0,
    // which the caller reports as Refused.
    return db.execute(QStringLiteral("UPDATE TBR SET ") + ColumnOf(field) +
                          QStringLiteral("=?1 WHERE TBRID=?2 AND IsYSZJ=0"),
                      {value, bidder});
}

} // namespace

std::optional<BidderField> BidderFieldOfColumn(const QString& fieldName)
{
    for (const FieldColumn& entry : kColumns)
        if (fieldName.compare(QLatin1String(entry.column), Qt::CaseInsensitive) == 0)
            return entry.field;
    return std::nullopt;
}

double BidderNumberOfText(const QString& text)
{
    // Blanks around a typed number are no reason to lose it.
    return core::ParseFloat(text.trimmed());
}

BidderEdit EditBidderField(store::Database& db, qint64 bidder, BidderField field, const QString& text)
{
    store::UnitOfWork work(db);
    int changed = 0;
    switch (field) {
    case BidderField::Name: {
        // The name is trimmed before the blank check, so "   " is refused. The trimmed name is
        // bound once as ?1 into both TBDW and TBR.
        const QString name = text.trimmed();
        if (name.isEmpty())
            return BidderEdit::Refused;
        changed = db.execute(QStringLiteral("UPDATE TBR SET TBDW=?1, TBR=?1 WHERE TBRID=?2 AND IsYSZJ=0"),
                             {name, bidder});
        break;
    }
    case BidderField::Manager:
    case BidderField::Quality:
        changed = WriteField(db, bidder, field, TextValue(text));
        break;
    case BidderField::Period:
    case BidderField::Bond:
    case BidderField::TenderPrice:
        // The text is trimmed first, so " 12.5 " stores 12.5.
        changed = WriteField(db, bidder, field, BidderNumberOfText(text));
        break;
    }
    // Nothing was written, so the unit of work is left without a commit.
    if (changed == 0)
        return BidderEdit::Refused;
    if (field != BidderField::TenderPrice) {
        work.commit();
        return BidderEdit::Written;
    }
    // The admission runs inside the same unit of work, so the new price and its limits are
    // committed together.
    review::AdmitBidders(db, bidder);
    work.commit();
    return BidderEdit::LimitsApplied;
}

bool SetRejectedAtRegistration(store::Database& db, qint64 bidder, bool rejected)
{
    return review::ApplyRejectTick(db, review::RejectionCode::Registration, bidder, rejected);
}

} // namespace bidreview::registration
