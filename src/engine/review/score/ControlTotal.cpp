/*
 * Finds B, the total of the first control-price row by TBRID, as an optional value, and also
 * offers a variant that throws when there is none.
 */
#include "review/score/ControlTotal.h"

#include "core/EngineError.h"
#include "store/Database.h"

namespace bidreview::review {

std::optional<double> ControlTotal(store::Database& db)
{
    const QVariant total =
        db.scalar(QStringLiteral("SELECT GCZJ FROM TBR WHERE IsYSZJ<>0 ORDER BY TBRID LIMIT 1"));
    // A missing row and a NULL GCZJ both come back null, so both count as no control price.
    if (total.isNull())
        return std::nullopt;
    return total.toDouble();
}

double RequireControlTotal(store::Database& db)
{
    const std::optional<double> total = ControlTotal(db);
    if (!total)
        throw core::EngineError(QString::fromUtf16(kNoControlPriceMessage));
    return *total;
}

} // namespace bidreview::review
