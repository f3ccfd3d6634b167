/*
 * Drives the arithmetic correction over the bidders: it selects those not yet marked, and for each
 * one, in its own unit of work, checks the summaries, resets, runs CorrectBid only when something
 * disagrees, and records a decision with the resulting counts. The isxz flag is both the selection
 * filter and the mark set first in each unit of work. A committed bidder is therefore skipped by
 * later runs until RedoCorrection or ForgetCorrection clears the flag.
 */
#include "review/correction/CorrectBids.h"

#include "core/EvaluationParameters.h"
#include "core/ProgressScope.h"
#include "core/Prompter.h"
#include "review/correction/BidCorrection.h"
#include "review/correction/CorrectionCounts.h"
#include "review/correction/CorrectionReset.h"
#include "review/correction/SummaryConsistency.h"
#include "review/status/RejectionCode.h"
#include "store/Database.h"
#include "store/DecisionRecord.h"
#include "store/EvaluationParameterStore.h"
#include "store/RowSet.h"
#include "store/UnitOfWork.h"

namespace bidreview::review {

namespace {

using namespace Qt::StringLiterals;

store::RowSet BiddersToCorrect(store::Database& db, int method, qint64 bidder)
{
    QString sql = u"SELECT TBRID, TBR FROM TBR WHERE isxz=0 AND IsYSZJ=0"_s;
    store::SqlParams params;
    // In any method other than the comprehensive one, only bidders still in review (FBLX 0) or
    // rejected at or after this stage's code are selected.
    if (method != core::EvaluationParameters::kComprehensiveMethod) {
        sql += u" AND (FBLX>=?1 OR FBLX=0)"_s;
        params << RejectionCode::ArithmeticCorrection;
    }
    if (bidder != kAllBidders) {
        // The placeholder number follows the parameters already bound: ?2 after the method filter,
        // ?1 without it.
        sql += u" AND TBRID=?"_s + QString::number(params.size() + 1);
        params << bidder;
    }
    return db.query(sql + u" ORDER BY TBRID"_s, params);
}

// An item whose amount is not quantity x unit price, or a summary the check flagged.
bool NeedsCorrection(store::Database& db, qint64 bidder)
{
    // One disagreeing item, or one summary flagged by the check that runs just before, is enough
    // to send the whole bidder through CorrectBid.
    return db
        .scalar(u"SELECT EXISTS(SELECT 1 FROM FBFX WHERE TBRID=?1 AND HJ<>round(GCSL*ZHDJ,2)) "
                "OR EXISTS(SELECT 1 FROM DWGCF WHERE TBRID=?1 AND isSum<>0) "
                "OR EXISTS(SELECT 1 FROM DWGC WHERE TBRID=?1 AND isSum<>0) "
                "OR EXISTS(SELECT 1 FROM GCXM WHERE TBRID=?1 AND isSum<>0)"_s,
                {bidder})
        .toBool();
}

// The counts the correction leaves on the bidder, with the corrected total.
void RecordCorrection(store::Database& db, qint64 bidder)
{
    // The counts are read with coalesce, so a bidder whose counts are NULL records 0 in the
    // decision.
    store::RowSet row = db.query(u"SELECT coalesce(ssxxzErrorCount,0), coalesce(gcxmErrorCount,0), "
                                 "coalesce(dxgcfErrorCount,0), coalesce(dwgcfErrorCount,0), XZJE "
                                 "FROM TBR WHERE TBRID=?1"_s,
                                 {bidder});
    store::RecordDecision(
        db, {.action = u"算术性修正"_s,
             .stage = QString::number(RejectionCode::ArithmeticCorrection),
             .bidder = bidder,
             .objectTable = u"TBR"_s,
             .objectKey = QString::number(bidder),
             .after = u"ssxxzErrorCount=%1 gcxmErrorCount=%2 dxgcfErrorCount=%3 "
                      "dwgcfErrorCount=%4 XZJE=%5"_s.arg(row.value(0).toString(), row.value(1).toString(),
                                                         row.value(2).toString(), row.value(3).toString(),
                                                         row.value(4).toString())});
}

void CorrectOneBidder(store::Database& db, const CorrectionSettings& settings,
                      core::EvaluationParameters& params, qint64 bidder)
{
    store::UnitOfWork work(db);
    // The mark is set inside the unit of work, so if a later step throws, the rollback undoes it
    // too and the bidder is selected again at the next run.
    db.execute(u"UPDATE TBR SET isxz=1 WHERE TBRID=?1"_s, {bidder});
    CheckSummaryConsistency(db, bidder);
    // The reset runs for every bidder, so one that needs no correction ends with its corrected
    // amounts equal to its stated ones.
    ResetCorrection(db, bidder);
    if (NeedsCorrection(db, bidder)) {
        const int decimals = CorrectBid(db, bidder, settings);
        // The parameter is saved for each bidder corrected, so after a run it holds the decimals
        // of the last bidder that needed correction.
        store::SaveNamedEvaluationParameter(db, params, u"算术性修正保留小数位"_s, QString::number(decimals));
    } else {
        ClearCorrectionCounts(db, bidder);
    }
    RecordCorrection(db, bidder);
    work.commit();
}

} // namespace

int CorrectBids(store::Database& db, const CorrectionSettings& settings, core::EvaluationParameters& params,
                core::Prompter& prompter, qint64 bidder)
{
    store::RowSet bidders = BiddersToCorrect(db, params.evaluationMethod, bidder);
    core::ProgressScope progress(prompter, QString::fromUtf16(kCorrectionCaption), bidders.count());
    int corrected = 0;
    for (; !bidders.atEnd(); bidders.next()) {
        prompter.progressText(bidders.value(1).toString());
        CorrectOneBidder(db, settings, params, bidders.value(0).toLongLong());
        // Every bidder processed is counted, including those that needed no correction.
        ++corrected;
        progress.step();
    }
    return corrected;
}

int RedoCorrection(store::Database& db, const CorrectionSettings& settings,
                   core::EvaluationParameters& params, core::Prompter& prompter)
{
    {
        // The flags are cleared in a unit of work of their own and committed, so they stay cleared
        // even if CorrectBids then stops on one bidder's failure.
        store::UnitOfWork work(db);
        db.execute(u"UPDATE TBR SET isxz=0"_s);
        work.commit();
    }
    return CorrectBids(db, settings, params, prompter);
}

void ForgetCorrection(store::Database& db, qint64 bidder)
{
    db.execute(u"UPDATE TBR SET isxz=0 WHERE TBRID=?1"_s, {bidder});
}

} // namespace bidreview::review
