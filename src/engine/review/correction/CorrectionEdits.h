#pragma once

#include <QString>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// The rows whose corrected amount the committee may overwrite on the correction screen.
enum class CorrectedRow {
    BillItem,      // FBFX by QDID
    SingleProject, // GCXM by DXGCID
    UnitProject,   // DWGC by DWGCID
    FeeSummary,    // DWGCF by ID
    Bidder,        // TBR by TBRID
};

// Writes what the user typed into a corrected-amount cell (a number or a small expression, see
// core::EvaluateCellExpression) into that one row; nothing else is recomputed. A text that does not
// evaluate raises the calculator's message and writes nothing. False when there is no such row.
// One unit of work.
bool SaveCorrectedAmount(store::Database& db, CorrectedRow row, qint64 key, const QString& typed);

} // namespace bidreview::review
