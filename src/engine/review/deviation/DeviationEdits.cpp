/*
 * Saves the values typed on the deviation screen: a bidder's other deviation amount, the bid bond
 * coefficient, and that coefficient applied to each bidder's bond deviation. ParseBondCoefficient
 * is the shared check for the coefficient text. The caller's parameter object is replaced only
 * after the store calls return, so an exception leaves it unchanged.
 */
#include "review/deviation/DeviationEdits.h"

#include "core/CellExpression.h"
#include "core/EngineError.h"
#include "core/EvaluationParameters.h"
#include "core/NumberText.h"
#include "review/status/BidderSets.h"
#include "store/Database.h"
#include "store/EvaluationParameterStore.h"
#include "store/UnitOfWork.h"

#include <cmath>

namespace bidreview::review {

std::optional<double> ParseBondCoefficient(const QString& text)
{
    bool ok = false;
    // Surrounding whitespace is ignored, and any non-finite result is rejected.
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return core::CutToFifteenDigits(value);
}

double SaveOtherDeviation(store::Database& db, qint64 bidder, const QString& typed, bool* stored)
{
    const double value = core::EvaluateCellExpression(typed);
    store::UnitOfWork work(db);
    // Only a TBR row with IsYSZJ=0 is updated. The evaluated value is returned even when no row
    // matched, and stored tells the two cases apart.
    const int rows =
        db.execute(QStringLiteral("UPDATE TBR SET QTPCJE=?1 WHERE TBRID=?2 AND IsYSZJ=0"), {value, bidder});
    work.commit();
    // stored may be null when the caller does not need it.
    if (stored)
        *stored = rows > 0;
    return value;
}

bool SaveBondCoefficient(store::Database& db, core::EvaluationParameters& params, const QString& typed)
{
    const std::optional<double> coefficient = ParseBondCoefficient(typed);
    if (!coefficient)
        return false;
    // The change is made on a copy, so params keeps its old value if saving throws.
    core::EvaluationParameters changed = params;
    changed.bidBondCoefficient = *coefficient;
    store::SaveEvaluationParameters(db, changed);
    params = changed;
    return true;
}

void CalculateRiskDeposit(store::Database& db, core::EvaluationParameters& params, int method,
                          const QString& typed)
{
    const std::optional<double> coefficient = ParseBondCoefficient(typed);
    // Unlike SaveBondCoefficient, invalid text throws here, and nothing is written.
    if (!coefficient)
        throw core::EngineError(QString::fromUtf16(kCoefficientNotNumberMessage));
    core::EvaluationParameters changed = params;
    changed.bidBondCoefficient = *coefficient;
    changed.param.bondCoefficient = *coefficient;
    store::UnitOfWork work(db);
    store::SaveEvaluationParameters(db, changed);
    store::EnsureParamRow(db);
    // This UPDATE has no WHERE clause, so the coefficient goes to every PARAM row present.
    db.execute(QStringLiteral("UPDATE PARAM SET BZJXS=?1"), {*coefficient});
    // The bidder condition's parameters are appended after the coefficient, which is bound at ?1.
    const BidderCondition bidders = BidderSet(BidderUse::DeviationGrid, method, 0, 2);
    store::SqlParams values{*coefficient};
    values += bidders.params;
    // Missing deviations count as 0. For example, 1000 and NULL with coefficient 0.5 give 500.
    db.execute(QStringLiteral("UPDATE TBR SET BZJPCJE=(coalesce(XMCSPCJE,0)+coalesce(QTPCJE,0))*?1 WHERE ") +
                   bidders.sql,
               values);
    work.commit();
    params = changed;
}

} // namespace bidreview::review
