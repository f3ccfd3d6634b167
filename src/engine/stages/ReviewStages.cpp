#include "stages/ReviewStages.h"

#include "core/EngineError.h"
#include "core/ScriptedPrompter.h"
#include "reports/conclusions/NegativePriceText.h"
#include "reports/conclusions/NonCompetitiveFeeText.h"
#include "reports/conclusions/RebuildConclusions.h"
#include "review/common/StageVisibility.h"
#include "review/conformity/ConformityCounts.h"
#include "review/correction/CorrectBids.h"
#include "review/deviation/DeviationPercent.h"
#include "review/deviation/DeviationTotals.h"
#include "review/fees/FeeCounts.h"
#include "review/mainitems/DroppedItemCounts.h"
#include "review/materials/MaterialCounts.h"
#include "review/score/ScoreStage.h"
#include "review/status/PriceLimits.h"
#include "review/status/RejectionCode.h"
#include "review/unreasonable/UnreasonableMarks.h"
#include "store/UnitOfWork.h"

namespace bidreview::stages {

namespace {

using review::RejectionCode::BillCheck;
using review::RejectionCode::MainItems;
using review::RejectionCode::MainMeasures;
using review::RejectionCode::Materials;
using review::RejectionCode::NegativePrice;
using review::RejectionCode::NonCompetitiveFees;
using review::RejectionCode::OtherReview;

QStringList Columns(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

void CountFees(store::Database& db, const review::ReviewContext& context, qint64 bidder)
{
    store::UnitOfWork work(db);
    review::CountFeeDifferences(db, context, bidder);
    review::CountOtherItemDifferences(db, context, bidder);
    review::CountServiceFeeDifferences(db, context, bidder);
    work.commit();
}

// Both main-item counts, as the two main-item screens compute them when they open.
void CountMainItems(store::Database& db, const review::ReviewContext& context)
{
    store::UnitOfWork work(db);
    review::CountDroppedBillItems(db, context, true);
    review::CountDroppedMeasureItems(db, context, true);
    work.commit();
}

// The correction's run of the screen, or of "重新修正数据" with redo.
void CorrectAll(store::Database& db, const review::ReviewContext& context, const StageRunOptions& options)
{
    core::ScriptedPrompter quiet;
    core::Prompter& prompter = options.prompter ? *options.prompter : quiet;
    core::EvaluationParameters params = context.parameters;
    params.evaluationMethod = context.method;
    if (options.redo)
        review::RedoCorrection(db, options.correction, params, prompter);
    else
        review::CorrectBids(db, options.correction, params, prompter);
}

} // namespace

const QList<ReviewStage>& ReviewStages()
{
    using namespace review::RejectionCode;
    static const QList<ReviewStage> stages{
        {QStringLiteral("correction"),
         {ArithmeticCorrection},
         true,
         Columns("XZJE,ssxxzErrorCount,gcxmErrorCount,dxgcfErrorCount,dwgcfErrorCount")},
        {QStringLiteral("conformity"),
         {BillCheck},
         true,
         Columns("AddFBFXCount,AddCSXMCount,LostFBFXCount,LostCSXMCount,ErrorFBFXCount,ErrorCSXMCount")},
        {QStringLiteral("negative"), {NegativePrice}, true, Columns("FBFXbjfsCount,CSXMbjfsCount,bjfs_jl")},
        {QStringLiteral("mainitems"), {MainItems, MainMeasures}, true, Columns("zyfbfxCount,zycsxmCount")},
        {QStringLiteral("noncompetitive"), {NonCompetitiveFees}, true, Columns("bkjzfErrorCount")},
        {QStringLiteral("materials"), {Materials}, true, Columns("clerrCount")},
        {QStringLiteral("fees"),
         {OtherReview},
         true,
         Columns("gfsjAddCount,gfsjLostCount,gfsjErrorCount,clgzfyljAddCount,clgzfyljLostCount,"
                 "clgzfyljErrorCount,zcbfwfErrorCount")},
        {QStringLiteral("unreasonable"),
         {ReasonableItems, ReasonableMeasures},
         true,
         Columns("hlxfbfxCount,hlxcsxmCount")},
        {QStringLiteral("deviation"),
         {PriceDeviation},
         true,
         Columns("XMCSPCJE,QTPCJE,BZJPCJE")
             << review::DeviationPercentSql(QStringLiteral("TBR")) + QStringLiteral(" AS BFB")},
        {QStringLiteral("score"), {Result}, true, Columns("GCZJ,isJZJValid,isJZJCalc,QValue,Score")},
        {QStringLiteral("conclusions"),
         {Result},
         true,
         Columns("bjfs_jl,FBFXbjfsCount,CSXMbjfsCount,bkjzfErrorCount")},
    };
    return stages;
}

std::optional<ReviewStage> FindReviewStage(const QString& name)
{
    for (const ReviewStage& stage : ReviewStages())
        if (stage.name == name)
            return stage;
    return std::nullopt;
}

QList<ReviewStage> DefaultReviewStages(int method)
{
    QList<ReviewStage> stages;
    for (const ReviewStage& stage : ReviewStages())
        if (stage.built && review::IsStageShown(stage.codes.first(), method))
            stages.append(stage);
    return stages;
}

void RunReviewStage(store::Database& db, const review::ReviewContext& context, const QString& name,
                    const StageRunOptions& options)
{
    if (name == QLatin1String("correction"))
        CorrectAll(db, context, options);
    else if (name == QLatin1String("conformity"))
        review::CountConformityDifferences(db, context);
    else if (name == QLatin1String("negative"))
        reports::BuildNegativePriceText(db, context.method);
    else if (name == QLatin1String("fees"))
        CountFees(db, context, review::kAllBidders);
    else if (name == QLatin1String("mainitems"))
        CountMainItems(db, context);
    else if (name == QLatin1String("noncompetitive"))
        reports::BuildNonCompetitiveFeeText(db, context);
    else if (name == QLatin1String("unreasonable"))
        review::CountUnreasonableFindings(db, context, review::kAllBidders);
    else if (name == QLatin1String("deviation"))
        review::ComputeDeviationTotals(db, context.parameters.bidBondCoefficient);
    else if (name == QLatin1String("materials"))
        review::CountMaterialFindings(db, context);
    else if (name == QLatin1String("score"))
        review::RunScoreStage(db, context.parameters);
    else if (name == QLatin1String("conclusions"))
        reports::RebuildConclusions(db, context);
    else
        throw core::EngineError(QStringLiteral("review stage not available: ") + name);
}

review::VoidOutcome DeclareBidVoidOnStage(store::Database& db, const review::ReviewContext& context,
                                          int stageCode, qint64 bidder, core::Prompter& prompter,
                                          const review::ChooseRejectionReasonsFn& chooseReasons)
{
    const review::VoidOutcome outcome = review::DeclareBidVoid(db, bidder, prompter, chooseReasons);
    if (outcome == review::VoidOutcome::NotDeclared)
        return outcome;
    if (stageCode == BillCheck)
        review::CountConformityDifferences(db, context, bidder);
    else if (stageCode == NegativePrice)
        reports::BuildNegativePriceText(db, context.method);
    else if (stageCode == OtherReview)
        CountFees(db, context, review::kAllBidders);
    else if (stageCode == MainItems)
        review::CountDroppedBillItems(db, context, true);
    else if (stageCode == MainMeasures)
        review::CountDroppedMeasureItems(db, context, true);
    else if (stageCode == NonCompetitiveFees)
        reports::BuildNonCompetitiveFeeText(db, context);
    else if (stageCode == review::RejectionCode::ReasonableItems)
        review::CountDroppedBillItems(db, context, false);
    else if (stageCode == review::RejectionCode::ReasonableMeasures)
        review::CountDroppedMeasureItems(db, context, false);
    else if (stageCode == Materials)
        review::CountMaterialFindings(db, context, bidder);
    return outcome;
}

} // namespace bidreview::stages
