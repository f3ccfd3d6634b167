/*
 * Builds the non-competitive fee conclusion of bidders and stores it. NonCompetitiveFeeText picks
 * RateLines or AmountLines according to the configured comparison type. BuildNonCompetitiveFeeText
 * writes the resulting text and count into TBR for each bidder. ChangeFeeComparison saves new
 * settings and rebuilds every bidder's conclusion within one unit of work.
 */
#include "review/noncompetitive/NonCompetitiveFeeText.h"

#include "core/EvaluationParameters.h"
#include "core/NumberText.h"
#include "review/common/BatchBidders.h"
#include "review/common/ConclusionLines.h"
#include "review/common/ConclusionText.h"
#include "review/noncompetitive/FeeComparisonSettings.h"
#include "review/noncompetitive/NonCompetitiveLists.h"
#include "review/noncompetitive/SummedFeeComparison.h"
#include "store/Database.h"
#include "store/RowSet.h"
#include "store/UnitOfWork.h"

namespace bidreview::review {

namespace {

void AddLine(NonCompetitiveFeeConclusion& conclusion, const QString& line)
{
    // The count is incremented before numbering, so lines run 1, 2, … and count equals the number
    // of lines added.
    conclusion.text += NumberedLine(++conclusion.count) + line + QString::fromUtf16(kLineEnd);
}

NonCompetitiveFeeConclusion AmountLines(store::Database& db, const ReviewContext& context, qint64 bidder)
{
    const core::EvaluationParameters& params = context.parameters;
    // The scope and the rounding decimals come from the same parameters that configured the type,
    // so the conclusion sums as the page does.
    const BoundSql query = SummedFeeComparisonQuery(context, bidder, ConfiguredCompareScope(params),
                                                    params.nonCompetitiveFeeTotalDecimals);
    NonCompetitiveFeeConclusion conclusion;
    for (store::RowSet rows = db.query(query.sql, query.params); !rows.atEnd(); rows.next()) {
        // Rows without islowbz are skipped. This includes the isMissing rows, whose islowbz is
        // always 0.
        if (rows.value(QStringLiteral("islowbz")).toInt() == 0)
            continue;
        // GroupName is empty for the whole project, so the line then starts with a single blank
        // before the fee name.
        AddLine(conclusion, rows.value(QStringLiteral("GroupName")).toString() + QLatin1Char(' ') +
                                rows.value(QStringLiteral("TXMMC")).toString() + QStringLiteral("  ") +
                                StoredNumber(rows.value(QStringLiteral("TJE"))) +
                                QStringLiteral(" 低于控制价 ") +
                                StoredNumber(rows.value(QStringLiteral("JE"))));
    }
    return conclusion;
}

NonCompetitiveFeeConclusion RateLines(store::Database& db, const ReviewContext& context, qint64 bidder)
{
    const BoundSql query = review::RateShortfallQuery(context, bidder);
    NonCompetitiveFeeConclusion conclusion;
    // Columns 0 to 3 are path, XMMC, FL and YFL, in the order RateShortfallQuery selects them.
    for (store::RowSet rows = db.query(query.sql, query.params); !rows.atEnd(); rows.next())
        AddLine(conclusion, rows.value(0).toString() + rows.value(1).toString() + QStringLiteral("  ") +
                                StoredNumber(rows.value(2)) + QStringLiteral(" 低于控制价 ") +
                                StoredNumber(rows.value(3)));
    return conclusion;
}

} // namespace

NonCompetitiveFeeConclusion NonCompetitiveFeeText(store::Database& db, const ReviewContext& context,
                                                  qint64 bidder)
{
    // The rate comparison reads the current rates directly; it does not read the isLowBZ marks.
    NonCompetitiveFeeConclusion conclusion =
        review::ConfiguredCompareType(context.parameters) == review::FeeCompareType::ByRate
            ? RateLines(db, context, bidder)
            : AmountLines(db, context, bidder);
    // The heading is prepended only when a line exists, so count 0 goes with empty text.
    if (!conclusion.text.isEmpty())
        conclusion.text.prepend(QString::fromUtf16(kNonCompetitiveFeeHeading) + QString::fromUtf16(kLineEnd));
    return conclusion;
}

void BuildNonCompetitiveFeeText(store::Database& db, const ReviewContext& context, qint64 bidder)
{
    store::UnitOfWork work(db);
    // BiddersOf expands kAllBidders into the bidders of the method; a single TBRID yields just
    // that bidder.
    for (const qint64 t : BiddersOf(db, context.method, bidder)) {
        const NonCompetitiveFeeConclusion conclusion = NonCompetitiveFeeText(db, context, t);
        db.execute(QStringLiteral("UPDATE TBR SET bkjzf_bz=?1, bkjzfErrorCount=?2 WHERE TBRID=?3"),
                   {conclusion.text, conclusion.count, t});
    }
    work.commit();
}

void ChangeFeeComparison(store::Database& db, ReviewContext& context, int type, int scope)
{
    // Work is done on a copy so that the caller's context changes only after the commit at 518. A
    // throw from saving or building leaves it as it was.
    ReviewContext changed = context;
    store::UnitOfWork work(db);
    review::SaveFeeComparisonSettings(db, changed.parameters, type, scope);
    // The bidder argument is left at its default, kAllBidders, so every bidder of the method is
    // rebuilt under the new settings.
    BuildNonCompetitiveFeeText(db, changed);
    work.commit();
    context = changed;
}

} // namespace bidreview::review
