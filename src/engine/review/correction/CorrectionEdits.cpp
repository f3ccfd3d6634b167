/*
 * Saves a corrected amount that the committee typed for one row, and writes a decision record of
 * the change. SaveCorrectedAmount evaluates the text and maps the row kind to a table and key
 * column through TableOf. It then reads the old XZJE, updates it and records the change inside one
 * unit of work, so the update and its record commit together.
 */
#include "review/correction/CorrectionEdits.h"

#include "core/CellExpression.h"
#include "review/status/RejectionCode.h"
#include "store/Database.h"
#include "store/DecisionRecord.h"
#include "store/UnitOfWork.h"

namespace bidreview::review {

namespace {

struct RowTable
{
    const char* table;
    const char* key;
};

// Bidder, and any value not listed, falls through to TBR keyed by TBRID.
RowTable TableOf(CorrectedRow row)
{
    switch (row) {
    case CorrectedRow::BillItem:
        return {"FBFX", "QDID"};
    case CorrectedRow::SingleProject:
        return {"GCXM", "DXGCID"};
    case CorrectedRow::UnitProject:
        return {"DWGC", "DWGCID"};
    case CorrectedRow::FeeSummary:
        return {"DWGCF", "ID"};
    case CorrectedRow::Bidder:
        break;
    }
    return {"TBR", "TBRID"};
}

// The row's bidder, so the record can be read per bidder; every corrected table carries TBRID.
qint64 BidderOf(store::Database& db, const QString& table, const QString& keyColumn, qint64 key)
{
    return db.scalar(QStringLiteral("SELECT TBRID FROM %1 WHERE %2=?1").arg(table, keyColumn), {key})
        .toLongLong();
}

void RecordTypedAmount(store::Database& db, const QString& table, const QString& keyColumn, qint64 key,
                       const QString& before, const QString& typed, double value)
{
    // before holds the previous XZJE as text, after holds the evaluated value to 15 significant
    // digits, and reason holds the raw typed text, so the expression the user entered stays
    // visible.
    store::RecordDecision(db, {.action = QStringLiteral("修改修正金额"),
                               .stage = QString::number(RejectionCode::ArithmeticCorrection),
                               .bidder = BidderOf(db, table, keyColumn, key),
                               .objectTable = table,
                               .objectKey = QString::number(key),
                               .before = before,
                               .after = QString::number(value, 'g', 15),
                               .reason = typed});
}

} // namespace

bool SaveCorrectedAmount(store::Database& db, CorrectedRow row, qint64 key, const QString& typed)
{
    // The text is evaluated before the unit of work opens, so text that fails to evaluate never
    // touches the database.
    const double value = core::EvaluateCellExpression(typed);
    const RowTable t = TableOf(row);
    const QString table = QLatin1String(t.table);
    const QString keyColumn = QLatin1String(t.key);
    store::UnitOfWork work(db);
    // The old amount is read before the update so the record can show what it replaced.
    const QVariant before =
        db.scalar(QStringLiteral("SELECT XZJE FROM %1 WHERE %2=?1").arg(table, keyColumn), {key});
    const int written =
        db.execute(QStringLiteral("UPDATE %1 SET XZJE=?1 WHERE %2=?2").arg(table, keyColumn), {value, key});
    // A record is written only when a row changed. A missing key commits an empty unit of work and
    // returns false.
    if (written > 0)
        RecordTypedAmount(db, table, keyColumn, key, before.toString(), typed, value);
    work.commit();
    return written > 0;
}

} // namespace bidreview::review
