/*
 * Keeps the table of review stages and runs them in three ways. Each ReviewStage entry holds a
 * screen code, a command-line name, the TBR counter columns it prints and up to three function
 * pointers. RunReviewStage runs every entry sharing a name and reads their combined counters back
 * from TBR for the batch bidders. RunScreenStage runs the entries of one screen code.
 * DeclareBidVoidOnStage applies a recount after a bid is declared void.
 */
#include "stages/ReviewStages.h"

#include "core/EngineError.h"
#include "core/ScriptedPrompter.h"
#include "reports/conclusions/RebuildConclusions.h"
#include "review/common/BatchBidders.h"
#include "review/common/StageVisibility.h"
#include "review/conformity/ConformityCounts.h"
#include "review/correction/CorrectBids.h"
#include "review/deviation/DeviationPercent.h"
#include "review/deviation/DeviationTotals.h"
#include "review/fees/FeeCounts.h"
#include "review/mainitems/DroppedItemCounts.h"
#include "review/materials/MaterialCounts.h"
#include "review/negative/NegativePriceText.h"
#include "review/noncompetitive/NonCompetitiveFeeText.h"
#include "review/score/ScoreStage.h"
#include "review/status/BidderSets.h"
#include "review/status/RejectionCode.h"
#include "store/Database.h"
#include "store/RowSet.h"
#include "store/UnitOfWork.h"

namespace bidreview::stages {

namespace {

using review::ReviewContext;
using store::Database;

QStringList Columns(const char* list)
{
    // Empty pieces are dropped, so a list split across adjacent literals with a trailing comma, as
    // in the fees entry, still yields one name per column.
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The correction's run of the screen, or of "重新修正数据" with redo.
void CorrectAll(Database& db, const ReviewContext& context, const StageRunOptions& options)
{
    core::ScriptedPrompter quiet;
    // Without a prompter in the options, a local ScriptedPrompter stands in, so the correction
    // always has one to report through.
    core::Prompter& prompter = options.prompter ? *options.prompter : quiet;
    core::EvaluationParameters params = context.parameters;
    // The context's method overrides the one held in the parameters for the correction.
    params.evaluationMethod = context.method;
    if (options.redo)
        review::RedoCorrection(db, options.correction, params, prompter);
    else
        review::CorrectBids(db, options.correction, params, prompter);
}

void CountFees(Database& db, const ReviewContext& context, qint64 bidder)
{
    // The three fee counts commit together, so a failure in any of them writes none.
    store::UnitOfWork work(db);
    review::CountFeeDifferences(db, context, bidder);
    review::CountOtherItemDifferences(db, context, bidder);
    review::CountServiceFeeDifferences(db, context, bidder);
    work.commit();
}

// Every stage below counts for every batch bidder when opened; most count them all again after
// "设为废标" too, since a void bid changes the batch.
void Conformity(Database& db, const ReviewContext& context, qint64 bidder)
{
    review::CountConformityDifferences(db, context, bidder);
}
void Negative(Database& db, const ReviewContext& context, qint64)
{
    review::BuildNegativePriceText(db, context.method);
}
void MainBillItems(Database& db, const ReviewContext& context, qint64)
{
    // Shares its count with UnreasonableBillItems; only the flag, true here and false there,
    // separates the two stages.
    review::CountDroppedBillItems(db, context, true);
}
void MainMeasureItems(Database& db, const ReviewContext& context, qint64)
{
    review::CountDroppedMeasureItems(db, context, true);
}
void NonCompetitive(Database& db, const ReviewContext& context, qint64)
{
    review::BuildNonCompetitiveFeeText(db, context);
}
void MaterialFindings(Database& db, const ReviewContext& context, qint64 bidder)
{
    review::CountMaterialFindings(db, context, bidder);
}
void Fees(Database& db, const ReviewContext& context, qint64)
{
    // Ignores the bidder it is given and recounts the whole batch, both on open and after a void.
    CountFees(db, context, review::kAllBidders);
}
void UnreasonableBillItems(Database& db, const ReviewContext& context, qint64)
{
    review::CountDroppedBillItems(db, context, false);
}
void UnreasonableMeasures(Database& db, const ReviewContext& context, qint64)
{
    review::CountDroppedMeasureItems(db, context, false);
}

// A recount as the screen's run when it opens: for every bidder.
template <StageRecount Count> void ForAll(Database& db, const ReviewContext& context, const StageRunOptions&)
{
    // Turns a per-bidder recount into a StageRun at compile time by passing kAllBidders.
    Count(db, context, review::kAllBidders);
}

void Deviation(Database& db, const ReviewContext& context, const StageRunOptions&)
{
    review::ComputeDeviationTotals(db, context.parameters.bidBondCoefficient);
}

void Conclusions(Database& db, const ReviewContext& context, const StageRunOptions&)
{
    reports::RebuildConclusions(db, context);
}

// Score prints every bidder (every one is scored) with the rank label only the ranking knows.
StageCounterRows ScoreRows(Database& db, const ReviewContext& context)
{
    const review::ScoreStageResult result = review::RunScoreStage(db, context.parameters);
    // Ten columns, matched in order by the ten values appended per bidder; the two flags go in as
    // 0 or 1.
    StageCounterRows rows{Columns("stage,TBRID,TBR,FBLX,GCZJ,isJZJValid,isJZJCalc,QValue,Score,rank"), {}};
    for (const review::ScoredBidder& b : result.bidders)
        rows.rows.append({QStringLiteral("score"), b.bidder, b.name, b.code, b.total, int(b.inWindow),
                          int(b.counted), b.qValue, b.score, b.rankLabel});
    return rows;
}

QList<ReviewStage> EntriesNamed(const QString& name)
{
    // Keeps table order, so "mainitems" yields the bill-items entry before the measure-items
    // entry.
    QList<ReviewStage> entries;
    for (const ReviewStage& stage : ReviewStages())
        if (stage.name == name)
            entries.append(stage);
    return entries;
}

StageCounterRows CounterRows(Database& db, const QString& name, const QStringList& counters, int method)
{
    // ?1 binds the stage name into every row. The counters are spliced in as SQL text from the
    // table, column names or "expr AS name". For "mainitems" the statement reads "SELECT ?1 AS
    // stage, TBRID, TBR, FBLX, zyfbfxCount, zycsxmCount FROM TBR WHERE … ORDER BY TBRID".
    store::RowSet set =
        db.query(QStringLiteral("SELECT ?1 AS stage, TBRID, TBR, FBLX, ") +
                     counters.join(QStringLiteral(", ")) + QStringLiteral(" FROM TBR WHERE ") +
                     review::BatchBidderFilter(method) + QStringLiteral(" ORDER BY TBRID"),
                 {name});
    StageCounterRows rows{set.columns(), {}};
    for (int r = 0; r < set.count(); ++r)
        rows.rows.append(set.row(r));
    return rows;
}

} // namespace

const QList<ReviewStage>& ReviewStages()
{
    using namespace review::RejectionCode;
    // Built once on the first call. Entries without a recount (correction, deviation, conclusions,
    // score) recompute nothing after a void. Score and conclusions share the Result code, and only
    // conclusions has a run.
    static const QList<ReviewStage> stages{
        {ArithmeticCorrection, QStringLiteral("correction"),
         Columns("XZJE,ssxxzErrorCount,gcxmErrorCount,dxgcfErrorCount,dwgcfErrorCount"), CorrectAll, nullptr,
         nullptr},
        {BillCheck, QStringLiteral("conformity"),
         Columns("AddFBFXCount,AddCSXMCount,LostFBFXCount,LostCSXMCount,ErrorFBFXCount,ErrorCSXMCount"),
         ForAll<Conformity>, Conformity, nullptr},
        {NegativePrice, QStringLiteral("negative"), Columns("FBFXbjfsCount,CSXMbjfsCount,bjfs_jl"),
         ForAll<Negative>, Negative, nullptr},
        {MainItems, QStringLiteral("mainitems"), Columns("zyfbfxCount"), ForAll<MainBillItems>, MainBillItems,
         nullptr},
        {MainMeasures, QStringLiteral("mainitems"), Columns("zycsxmCount"), ForAll<MainMeasureItems>,
         MainMeasureItems, nullptr},
        {NonCompetitiveFees, QStringLiteral("noncompetitive"), Columns("bkjzfErrorCount"),
         ForAll<NonCompetitive>, NonCompetitive, nullptr},
        {Materials, QStringLiteral("materials"), Columns("clerrCount"), ForAll<MaterialFindings>,
         MaterialFindings, nullptr},
        {OtherReview, QStringLiteral("fees"),
         Columns("gfsjAddCount,gfsjLostCount,gfsjErrorCount,clgzfyljAddCount,clgzfyljLostCount,"
                 "clgzfyljErrorCount,zcbfwfErrorCount"),
         ForAll<Fees>, Fees, nullptr},
        {ReasonableItems, QStringLiteral("unreasonable"), Columns("hlxfbfxCount"),
         ForAll<UnreasonableBillItems>, UnreasonableBillItems, nullptr},
        {ReasonableMeasures, QStringLiteral("unreasonable"), Columns("hlxcsxmCount"),
         ForAll<UnreasonableMeasures>, UnreasonableMeasures, nullptr},
        {PriceDeviation, QStringLiteral("deviation"),
         Columns("XMCSPCJE,QTPCJE,BZJPCJE")
             << review::DeviationPercentSql(QStringLiteral("TBR")) + QStringLiteral(" AS BFB"),
         Deviation, nullptr, nullptr},
        {Result, QStringLiteral("score"), Columns("GCZJ,isJZJValid,isJZJCalc,QValue,Score"), nullptr, nullptr,
         ScoreRows},
        {Result, QStringLiteral("conclusions"),
         Columns("bjfs_jl,FBFXbjfsCount,CSXMbjfsCount,bkjzfErrorCount"), Conclusions, nullptr, nullptr},
    };
    return stages;
}

QStringList ReviewStageNames()
{
    // Names appear in first-occurrence order, so "mainitems" and "unreasonable" each appear once.
    QStringList names;
    for (const ReviewStage& stage : ReviewStages())
        if (!names.contains(stage.name))
            names.append(stage.name);
    return names;
}

QStringList DefaultReviewStageNames(int method)
{
    QStringList names;
    for (const QString& name : ReviewStageNames())
        if (review::IsStageShown(EntriesNamed(name).first().code, method))
            names.append(name);
    return names;
}

StageCounterRows RunReviewStage(Database& db, const ReviewContext& context, const QString& name,
                                const StageRunOptions& options)
{
    const QList<ReviewStage> entries = EntriesNamed(name);
    if (entries.isEmpty())
        throw core::EngineError(QStringLiteral("未知的评审阶段：") + name);
    // runRows takes precedence: the entry's own counters and the options go unused, and its rows
    // are returned directly.
    if (entries.first().runRows)
        return entries.first().runRows(db, context);
    QStringList counters;
    // Every entry in the table without runRows has a run, so each is called in table order before
    // the counters are read.
    for (const ReviewStage& entry : entries) {
        entry.run(db, context, options);
        counters += entry.counters;
    }
    return CounterRows(db, name, counters, context.method);
}

void RunScreenStage(Database& db, const ReviewContext& context, int stageCode, const StageRunOptions& options)
{
    // Runs every entry with that code that has a run; for Result this is conclusions alone, and an
    // unknown code runs nothing.
    for (const ReviewStage& entry : ReviewStages())
        if (entry.code == stageCode && entry.run)
            entry.run(db, context, options);
}

review::VoidOutcome DeclareBidVoidOnStage(Database& db, const ReviewContext& context, int stageCode,
                                          qint64 bidder, core::Prompter& prompter,
                                          const review::ChooseRejectionReasonsFn& chooseReasons)
{
    const review::VoidOutcome outcome = review::DeclareBidVoid(db, bidder, prompter, chooseReasons);
    // A bid that did not become void triggers no recount.
    if (outcome == review::VoidOutcome::NotDeclared)
        return outcome;
    for (const ReviewStage& entry : ReviewStages())
        if (entry.code == stageCode && entry.recount)
            entry.recount(db, context, bidder);
    return outcome;
}

} // namespace bidreview::stages
