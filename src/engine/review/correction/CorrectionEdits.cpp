#include "review/correction/CorrectionEdits.h"

#include "core/CellExpression.h"
#include "store/Database.h"
#include "store/UnitOfWork.h"

namespace bidreview::review {

namespace {

struct RowTable
{
    const char* table;
    const char* key;
};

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

} // namespace

bool SaveCorrectedAmount(store::Database& db, CorrectedRow row, qint64 key, const QString& typed)
{
    const double value = core::EvaluateCellExpression(typed);
    const RowTable t = TableOf(row);
    store::UnitOfWork work(db);
    const int written = db.execute(
        QStringLiteral("UPDATE %1 SET XZJE=?1 WHERE %2=?2").arg(QLatin1String(t.table), QLatin1String(t.key)),
        {value, key});
    work.commit();
    return written > 0;
}

} // namespace bidreview::review
