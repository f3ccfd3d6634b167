/*
 * Regenerates the stored conclusion texts of the combined evaluation table. It clears them, builds
 * each stage's text for every bidder of the batch, adds the price-level texts under the
 * lowest-price method only, and finally joins the texts. Every step runs inside one UnitOfWork,
 * and commit is its last statement.
 */
#include "reports/conclusions/RebuildConclusions.h"

#include "reports/conclusions/BillDifferenceText.h"
#include "reports/conclusions/ClearConclusions.h"
#include "reports/conclusions/FeeTaxText.h"
#include "reports/conclusions/JoinConclusions.h"
#include "reports/conclusions/MainItemText.h"
#include "reports/conclusions/MaterialDropText.h"
#include "reports/conclusions/OtherItemText.h"
#include "reports/conclusions/QuantityChangeText.h"
#include "reports/conclusions/UnreasonableItemText.h"
#include "review/negative/NegativePriceText.h"
#include "review/noncompetitive/NonCompetitiveFeeText.h"
#include "store/UnitOfWork.h"

namespace bidreview::reports {

using review::BuildNegativePriceText;
using review::BuildNonCompetitiveFeeText;
using review::NegativePriceText;
using review::NonCompetitiveFeeText;

namespace {

// Each kind of text is built for bill items before measure items, and the material text comes
// last. Every call uses the default bidder, so each covers the whole batch.
void BuildPriceLevelTexts(store::Database& db, const review::ReviewContext& context)
{
    BuildMainItemText(db, context, review::ItemTable::BillItems);
    BuildMainItemText(db, context, review::ItemTable::MeasureItems);
    BuildUnreasonableItemText(db, context, review::ItemTable::BillItems);
    BuildUnreasonableItemText(db, context, review::ItemTable::MeasureItems);
    BuildMaterialDropText(db, context);
}

} // namespace

void RebuildConclusions(store::Database& db, const review::ReviewContext& context)
{
    // The work object spans every step below. commit is called only after JoinConclusions, so a
    // step that throws never reaches it.
    store::UnitOfWork work(db);
    ClearConclusions(db);
    BuildBillDifferenceText(db, context);
    BuildQuantityChangeText(db, context.method);
    BuildNegativePriceText(db, context.method);
    BuildNonCompetitiveFeeText(db, context);
    BuildOtherItemText(db, context.method);
    BuildFeeTaxText(db, context.method);
    // The price-level texts depend on the method: under any other method their columns are left as
    // ClearConclusions set them.
    if (context.method == core::EvaluationParameters::kLowestPriceMethod)
        BuildPriceLevelTexts(db, context);
    // JoinConclusions comes after every Build call, so it reads the texts written in this same
    // unit of work.
    JoinConclusions(db, context.method);
    work.commit();
}

} // namespace bidreview::reports
