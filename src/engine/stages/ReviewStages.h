#pragma once

#include "review/common/ReviewContext.h"
#include "review/correction/CorrectionSettings.h"
#include "review/status/BidVoid.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace bidreview::core {
class Prompter;
}
namespace bidreview::store {
class Database;
}

namespace bidreview::stages {

// What a stage may need besides the project: the correction's switches, a prompter for the progress
// of long stages (none: nothing is shown), and whether bidders already corrected are corrected again.
struct StageRunOptions
{
    review::CorrectionSettings correction;
    core::Prompter* prompter = nullptr;
    bool redo = false;
};

// The bidders a stage worked on with its counters: stage, TBRID, TBR, FBLX, then one column per
// counter (score adds the rank label of the method as `rank`).
struct StageCounterRows
{
    QStringList columns;
    QList<QVariantList> rows;
};

using StageRun = void (*)(store::Database&, const review::ReviewContext&, const StageRunOptions&);
using StageRecount = void (*)(store::Database&, const review::ReviewContext&, qint64 bidder);
using StageRunRows = StageCounterRows (*)(store::Database&, const review::ReviewContext&);

// One screen's part of a review stage. A stage the command line names may span two screens (the
// main bill items and the main measure items are "mainitems"); its entries share the name.
struct ReviewStage
{
    int code = 0;                   // the screen's stage code (review::RejectionCode)
    QString name;                   // "conformity", "negative", "fees", ...
    QStringList counters;           // TBR columns (or expressions AS a name) the entry writes and prints
    StageRun run = nullptr;         // what the screen computes for every batch bidder when it opens
    StageRecount recount = nullptr; // what it computes again after "设为废标" (none: nothing)
    StageRunRows runRows = nullptr; // a stage whose printed rows only its run knows (score)
};

// Every entry, in stage order (score and conclusions last).
const QList<ReviewStage>& ReviewStages();
// The stage names, each once, in stage order.
QStringList ReviewStageNames();
// The stages that run when none is named: in stage order, those whose first screen the navigation
// shows under the method.
QStringList DefaultReviewStageNames(int method);

// What the stage's screens compute when they open, for every bidder of BatchBidderFilter, written as
// the screens write it, and then its counters of those bidders by TBRID. Throws core::EngineError for
// an unknown name.
StageCounterRows RunReviewStage(store::Database& db, const review::ReviewContext& context,
                                const QString& name, const StageRunOptions& options = {});

// What the screen of that stage code computes when it opens (nothing for a code without an entry).
void RunScreenStage(store::Database& db, const review::ReviewContext& context, int stageCode,
                    const StageRunOptions& options = {});

// "设为废标" on the screen of that stage code: DeclareBidVoid, and when the bid became void, what the
// screen recomputes afterwards (its entry's recount).
review::VoidOutcome DeclareBidVoidOnStage(store::Database& db, const review::ReviewContext& context,
                                          int stageCode, qint64 bidder, core::Prompter& prompter,
                                          const review::ChooseRejectionReasonsFn& chooseReasons);

} // namespace bidreview::stages
