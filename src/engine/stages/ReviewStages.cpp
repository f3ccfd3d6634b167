#include "stages/ReviewStages.h"

#include "core/EngineError.h"
#include "reports/conclusions/NegativePriceText.h"
#include "review/common/StageVisibility.h"
#include "review/conformity/ConformityCounts.h"
#include "review/fees/FeeCounts.h"
#include "review/status/PriceLimits.h"
#include "review/status/RejectionCode.h"
#include "store/UnitOfWork.h"

namespace bidreview::stages {

namespace {

using review::RejectionCode::BillCheck;
using review::RejectionCode::NegativePrice;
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

} // namespace

const QList<ReviewStage>& ReviewStages()
{
    using namespace review::RejectionCode;
    static const QList<ReviewStage> stages{
        {QStringLiteral("correction"), {ArithmeticCorrection}, false, {}},
        {QStringLiteral("conformity"),
         {BillCheck},
         true,
         Columns("AddFBFXCount,AddCSXMCount,LostFBFXCount,LostCSXMCount,ErrorFBFXCount,ErrorCSXMCount")},
        {QStringLiteral("negative"), {NegativePrice}, true, Columns("FBFXbjfsCount,CSXMbjfsCount,bjfs_jl")},
        {QStringLiteral("mainitems"), {MainItems, MainMeasures}, false, {}},
        {QStringLiteral("noncompetitive"), {NonCompetitiveFees}, false, {}},
        {QStringLiteral("materials"), {Materials}, false, {}},
        {QStringLiteral("fees"),
         {OtherReview},
         true,
         Columns("gfsjAddCount,gfsjLostCount,gfsjErrorCount,clgzfyljAddCount,clgzfyljLostCount,"
                 "clgzfyljErrorCount,zcbfwfErrorCount")},
        {QStringLiteral("unreasonable"), {ReasonableItems, ReasonableMeasures}, false, {}},
        {QStringLiteral("deviation"), {PriceDeviation}, false, {}},
        {QStringLiteral("score"), {Result}, false, {}},
        {QStringLiteral("conclusions"), {Result}, false, {}},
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

void RunReviewStage(store::Database& db, const review::ReviewContext& context, const QString& name)
{
    if (name == QLatin1String("conformity"))
        review::CountConformityDifferences(db, context);
    else if (name == QLatin1String("negative"))
        reports::BuildNegativePriceText(db, context.method);
    else if (name == QLatin1String("fees"))
        CountFees(db, context, review::kAllBidders);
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
    return outcome;
}

} // namespace bidreview::stages
