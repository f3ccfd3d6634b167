#pragma once

#include "review/correction/CorrectionSettings.h"
#include "review/status/PriceLimits.h"

#include <QtGlobal>

namespace bidreview::core {
class Prompter;
struct EvaluationParameters;
} // namespace bidreview::core
namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// The caption of the correction's progress.
inline constexpr char16_t kCorrectionCaption[] = u"算术性修正";

// The correction run of the screen "算术性修正": every bidder not yet corrected (isxz false; in the
// lowest-price method only those in review or rejected at or after this stage), or just `bidder`
// when it is one of them. Each bidder is one unit of work: marked corrected, its summaries checked,
// its corrected amounts reset to the stated ones, and, when an item or a summary disagrees, corrected
// (CorrectBid; the decimals it decides are saved as 算术性修正保留小数位 in params); otherwise its
// four counts are 0. A failure rolls back the bidder in progress, which stays uncorrected, and stops
// the run with the error; so does the user's cancel, looked for between bidders. Progress goes to the
// prompter, one step per bidder. Returns the number of bidders corrected.
int CorrectBids(store::Database& db, const CorrectionSettings& settings, core::EvaluationParameters& params,
                core::Prompter& prompter, qint64 bidder = kAllBidders);

// "重新修正数据": every bidder is marked uncorrected (one unit of work), then CorrectBids for all.
int RedoCorrection(store::Database& db, const CorrectionSettings& settings,
                   core::EvaluationParameters& params, core::Prompter& prompter);

// The bidder's bid has changed: it is corrected again at the next run. Runs inside the caller's unit
// of work (the import of the bidder's file).
void ForgetCorrection(store::Database& db, qint64 bidder);

} // namespace bidreview::review
