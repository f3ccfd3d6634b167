#pragma once

#include "review/judges/Judges.h"

#include <QList>
#include <QString>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// The three reviews the judges decide by vote: 资格标评审 (4), 技术标评审 (5), 符合性评审 (6).
bool IsJudgesReviewCode(int code);
// The caption of the review of that code; empty for other codes.
QString JudgesReviewCaption(int code);

// A bidder passed by fewer than half of the judges is rejected: 1 of 3 is, 2 of 4 is not.
bool IsRejectedByMajority(int passes, int judges);

// One bidder of a review with every judge's vote, in judge order.
struct JudgesReviewRow
{
    qint64 bidder = 0;
    QString name;
    bool rejected = false; // "否决投标": FBLX equals the review's code
    QList<bool> passes;
};

struct JudgesReview
{
    int code = 0;
    QList<Judge> judges;
    QList<JudgesReviewRow> rows;
    // Votes are taken only with at least one bidder and one judge.
    bool editable() const { return !judges.isEmpty() && !rows.isEmpty(); }
};

// The bidders of the review (FBLX 0 or at or beyond the code), by TBRID, with the judges by ID and
// the stored votes (a missing vote is no pass).
JudgesReview LoadJudgesReview(store::Database& db, int code);

// A judge's vote on a bidder: stored, then the bidder is rejected with the code when fewer than half
// of the judges pass it, and otherwise put back in review only if it was rejected in this very review
// (a rejection of another stage stays). Returns whether the bidder is rejected now. Throws
// core::EngineError for another code, an unknown judge or a bidder the review does not list.
bool CastVote(store::Database& db, int code, qint64 judge, qint64 bidder, bool pass);

// "否决投标" ticked or cleared by hand: FBLX = code, or 0 where FBLX is this review's code.
void SetJudgesRejection(store::Database& db, int code, qint64 bidder, bool rejected);

// "全选" (pass) and "全不选": every judge's vote on every listed bidder, and "否决投标" cleared or
// set for each, as SetJudgesRejection writes it. Nothing happens in a review that takes no votes.
void SetAllVotes(store::Database& db, int code, bool pass);

} // namespace bidreview::review
