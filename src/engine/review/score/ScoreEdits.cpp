/*
 * Writes committee edits into TBR rows and reads part scores back. The edits are full part scores
 * for everyone, single grid cells, and one bidder's part scores. Every UPDATE here excludes the
 * control-price row with IsYSZJ=0, and the writes leave decision records inside their unit of
 * work. GiveFullScores and SavePartScores call GiveFullPartScores and SaveBenchmarkCell, so those
 * units of work run inside the callers' own.
 */
#include "review/score/ScoreEdits.h"

#include "core/CellExpression.h"
#include "core/EvaluationParameters.h"
#include "core/NumberText.h"
#include "store/Database.h"
#include "store/DecisionRecord.h"
#include "store/RowSet.h"
#include "store/UnitOfWork.h"

namespace bidreview::review {

namespace {

// Column names cannot be bound as parameters, so they are spliced into the SQL text, and they come
// only from this switch.
QString ColumnOf(BenchmarkCell cell)
{
    switch (cell) {
    case BenchmarkCell::InWindow:
        return QStringLiteral("isJZJValid");
    case BenchmarkCell::Counted:
        return QStringLiteral("isJZJCalc");
    case BenchmarkCell::QValue:
        return QStringLiteral("QValue");
    case BenchmarkCell::PeriodScore:
        return QStringLiteral("GQScore");
    case BenchmarkCell::QualityScore:
        return QStringLiteral("ZLScore");
    }
    return {};
}

bool IsTick(BenchmarkCell cell)
{
    // The two flag columns hold ticks stored as 0 or 1. The other three cells hold numbers.
    return cell == BenchmarkCell::InWindow || cell == BenchmarkCell::Counted;
}

} // namespace

void GiveFullPartScores(store::Database& db, const core::EvaluationParameters& params, PartScore part)
{
    store::UnitOfWork work(db);
    const bool period = part == PartScore::Period;
    db.execute(QStringLiteral("UPDATE TBR SET ") +
                   (period ? QStringLiteral("GQScore") : QStringLiteral("ZLScore")) +
                   QStringLiteral("=?1 WHERE IsYSZJ=0"),
               {core::CutToFifteenDigits(period ? params.periodScore : params.qualityScore)});
    // One record covers all bidders and carries the full score, for example "全部投标人: 10" for a
    // period score of 10. It is written even when no row was updated.
    store::RecordDecision(
        db,
        {.action = period ? QStringLiteral("设置工期得分") : QStringLiteral("设置质量得分"),
         .objectTable = QStringLiteral("TBR"),
         .after = QStringLiteral("全部投标人: %1").arg(period ? params.periodScore : params.qualityScore)});
    work.commit();
}

void GiveFullScores(store::Database& db, const core::EvaluationParameters& params)
{
    store::UnitOfWork work(db);
    GiveFullPartScores(db, params, PartScore::Period);
    GiveFullPartScores(db, params, PartScore::Quality);
    work.commit();
}

bool SaveBenchmarkCell(store::Database& db, qint64 bidder, BenchmarkCell cell, double value)
{
    store::UnitOfWork work(db);
    // Any nonzero value becomes a tick: 0.5 and -1 both store 1.
    const QVariant bound =
        IsTick(cell) ? QVariant(value != 0 ? 1 : 0) : QVariant(core::CutToFifteenDigits(value));
    // The old value is read before the UPDATE, so the record can show it next to the new one.
    const QVariant before = db.scalar(
        QStringLiteral("SELECT ") + ColumnOf(cell) + QStringLiteral(" FROM TBR WHERE TBRID=?1"), {bidder});
    // IsYSZJ=0 in the WHERE makes the control-price row behave as no such bidder, so written is
    // false for it.
    const bool written = db.execute(QStringLiteral("UPDATE TBR SET ") + ColumnOf(cell) +
                                        QStringLiteral("=?1 WHERE TBRID=?2 AND IsYSZJ=0"),
                                    {bound, bidder}) > 0;
    if (written)
        store::RecordDecision(db, {.action = QStringLiteral("修改得分表"),
                                   .bidder = bidder,
                                   .objectTable = QStringLiteral("TBR"),
                                   .objectKey = ColumnOf(cell),
                                   .before = before.toString(),
                                   .after = bound.toString()});
    // Commits whether or not a row changed. With no write, the unit of work holds no record.
    work.commit();
    return written;
}

bool SaveTypedBenchmarkCell(store::Database& db, qint64 bidder, BenchmarkCell cell, const QString& typed)
{
    // The typed text is evaluated before SaveBenchmarkCell opens its unit of work.
    return SaveBenchmarkCell(db, bidder, cell, core::EvaluateCellExpression(typed));
}

bool SavePartScores(store::Database& db, qint64 bidder, std::optional<double> period,
                    std::optional<double> quality)
{
    store::UnitOfWork work(db);
    // Existence is checked first, so the result still reports a missing bidder when both optionals
    // are empty.
    bool written = db.scalar(QStringLiteral("SELECT count(*) FROM TBR WHERE TBRID=?1 AND IsYSZJ=0"), {bidder})
                       .toLongLong() > 0;
    if (period)
        written = SaveBenchmarkCell(db, bidder, BenchmarkCell::PeriodScore, *period) && written;
    if (quality)
        written = SaveBenchmarkCell(db, bidder, BenchmarkCell::QualityScore, *quality) && written;
    work.commit();
    return written;
}

QList<PartScores> PartScoreRows(store::Database& db, qint64 bidder)
{
    // ?1 = 0 selects every bidder. The control-price row is excluded even when asked for by its
    // id, which gives an empty list.
    store::RowSet rows = db.query(QStringLiteral("SELECT TBRID, GQScore, ZLScore FROM TBR WHERE IsYSZJ=0 AND "
                                                 "(?1 = 0 OR TBRID = ?1) ORDER BY TBRID"),
                                  {bidder});
    QList<PartScores> scores;
    for (; !rows.atEnd(); rows.next())
        scores.append({rows.value(0).toLongLong(), rows.value(1), rows.value(2)});
    return scores;
}

} // namespace bidreview::review
