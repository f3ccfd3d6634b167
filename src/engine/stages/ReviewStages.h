#pragma once

#include "review/common/ReviewContext.h"
#include "review/correction/CorrectionSettings.h"
#include "review/status/BidVoid.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace bidreview::core {
class Prompter;
}
namespace bidreview::store {
class Database;
}

namespace bidreview::stages {

// A review stage as the command line names it, with the screen codes it belongs to.
struct ReviewStage
{
    QString name;         // "conformity", "negative", "fees", ...
    QList<int> codes;     // stage codes of its screens (first one orders the stages)
    bool built = false;   // whether this release computes it
    QStringList counters; // TBR columns the stage writes and the command line prints
};

// Every stage name, in stage-code order (score and conclusions last), built or not.
const QList<ReviewStage>& ReviewStages();
// The stage of that name, or nothing.
std::optional<ReviewStage> FindReviewStage(const QString& name);
// The stages that run when none is named: those built, in stage-code order, whose screen the
// navigation shows under the method.
QList<ReviewStage> DefaultReviewStages(int method);

// What a stage may need besides the project: the correction's switches, a prompter for the progress
// of long stages (none: nothing is shown), and whether bidders already corrected are corrected again.
struct StageRunOptions
{
    review::CorrectionSettings correction;
    core::Prompter* prompter = nullptr;
    bool redo = false;
};

// What the stage's screen computes when it opens, for every bidder of BatchBidderFilter, written as
// the screen writes it. Throws core::EngineError for a stage that is not built.
void RunReviewStage(store::Database& db, const review::ReviewContext& context, const QString& name,
                    const StageRunOptions& options = {});

// "设为废标" on the screen of that stage code: DeclareBidVoid, and when the bid became void, what the
// screen recomputes afterwards (conformity: the bidder's counts; negative prices: the conclusion of
// every bidder; fees: the counters of every bidder).
review::VoidOutcome DeclareBidVoidOnStage(store::Database& db, const review::ReviewContext& context,
                                          int stageCode, qint64 bidder, core::Prompter& prompter,
                                          const review::ChooseRejectionReasonsFn& chooseReasons);

} // namespace bidreview::stages
