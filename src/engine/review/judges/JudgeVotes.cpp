/*
 * Runs the judges' vote for the review stages whose codes lie from Qualification to Conformity.
 * FENSHU holds the votes, keyed by bidder, judge (PWID) and stage code (BZ). A bidder is rejected
 * at a stage when fewer than half of the judges in PW have passed it, and the result is written to
 * TBR.FBLX. LoadJudgesReview builds the grid from the stage's bidder set and the stored votes.
 * CastVote, SetJudgesRejection and SetAllVotes write inside one unit of work and log a decision
 * record.
 */
#include "review/judges/JudgeVotes.h"

#include "core/EngineError.h"
#include "review/status/BidderSets.h"
#include "review/status/RejectionCode.h"
#include "store/Database.h"
#include "store/DecisionRecord.h"
#include "store/RowSet.h"
#include "store/UnitOfWork.h"

#include <QHash>
#include <QPair>

namespace bidreview::review {

namespace {

using VoteKey = QPair<qint64, qint64>; // bidder, judge

// The third column, FBLX=?1, is true when the bidder is currently rejected at this stage.
store::RowSet ReviewBidders(store::Database& db, int code)
{
    // The method does not matter to the judges' reviews.
    const BidderCondition condition = BidderSet(BidderUse::JudgesReview, 0, code, 2);
    // The query's own ?1 comes first, and the condition's parameters are appended after it.
    store::SqlParams params{code};
    params += condition.params;
    return db.query(QStringLiteral("SELECT TBRID, TBR, FBLX=?1 FROM TBR WHERE ") + condition.sql +
                        QStringLiteral(" ORDER BY TBRID"),
                    params);
}

QHash<VoteKey, bool> StoredVotes(store::Database& db, int code)
{
    store::RowSet rows =
        db.query(QStringLiteral("SELECT TBRID, PWID, ISCHECK FROM FENSHU WHERE BZ=?1"), {code});
    QHash<VoteKey, bool> votes;
    // A vote missing from FENSHU is simply absent from the hash; LoadJudgesReview reads an absent
    // vote as not passed.
    for (; !rows.atEnd(); rows.next())
        votes.insert({rows.value(0).toLongLong(), rows.value(1).toLongLong()}, rows.value(2).toInt() != 0);
    return votes;
}

// Uses the same bidder set as ReviewBidders, so a vote is accepted only for a bidder the grid
// would list.
bool IsListed(store::Database& db, int code, qint64 bidder)
{
    const BidderCondition condition = BidderSet(BidderUse::JudgesReview, 0, code, 2);
    store::SqlParams params{bidder};
    params += condition.params;
    return db.scalar(QStringLiteral("SELECT count(*) FROM TBR WHERE TBRID=?1 AND ") + condition.sql, params)
               .toInt() > 0;
}

void StoreVote(store::Database& db, int code, qint64 judge, qint64 bidder, bool pass)
{
    const store::SqlParams params{pass ? 1 : 0, bidder, judge, code};
    // Updates first and inserts only when no row matched, so repeating a vote overwrites it
    // instead of adding a row. The insert binds the same parameter list in the same column order.
    if (db.execute(QStringLiteral("UPDATE FENSHU SET ISCHECK=?1 WHERE TBRID=?2 AND PWID=?3 AND BZ=?4"),
                   params) == 0)
        db.execute(QStringLiteral("INSERT INTO FENSHU (ISCHECK, TBRID, PWID, BZ) VALUES (?1, ?2, ?3, ?4)"),
                   params);
}

void WriteRejection(store::Database& db, int code, qint64 bidder, bool rejected)
{
    // A rejection is written only on rows with IsYSZJ=0. Lifting one sets InReview only where FBLX
    // holds this stage's code, so a rejection from another stage stays.
    if (rejected)
        db.execute(QStringLiteral("UPDATE TBR SET FBLX=?1 WHERE TBRID=?2 AND IsYSZJ=0"), {code, bidder});
    else
        db.execute(QStringLiteral("UPDATE TBR SET FBLX=?1 WHERE TBRID=?2 AND FBLX=?3"),
                   {RejectionCode::InReview, bidder, code});
}

QString VoteText(bool pass)
{
    return pass ? QStringLiteral("通过") : QStringLiteral("不通过");
}

QString RejectionText(bool rejected)
{
    return rejected ? QStringLiteral("否决") : QStringLiteral("评审中");
}

void RecordVote(store::Database& db, int code, qint64 judge, qint64 bidder, bool pass, bool rejected)
{
    const QString judgeName =
        db.scalar(QStringLiteral("SELECT PWMC FROM PW WHERE ID=?1"), {judge}).toString();
    // objectKey joins the judge's ID and name with a space; after holds the vote and the resulting
    // state, for example 不通过；结果：否决.
    store::RecordDecision(db,
                          {.action = QStringLiteral("评委表决"),
                           .stage = QString::number(code),
                           .bidder = bidder,
                           .objectTable = QStringLiteral("FENSHU"),
                           .objectKey = QString::number(judge) + u' ' + judgeName,
                           .after = VoteText(pass) + QStringLiteral("；结果：") + RejectionText(rejected)});
}

void RequireCode(int code)
{
    if (!IsJudgesReviewCode(code))
        throw core::EngineError(QStringLiteral("不是评委评审的代码（4 至 6）：%1").arg(code));
}

} // namespace

bool IsJudgesReviewCode(int code)
{
    // Any code in this inclusive range is accepted; RequireCode throws for every other code.
    return code >= RejectionCode::Qualification && code <= RejectionCode::Conformity;
}

QString JudgesReviewCaption(int code)
{
    switch (code) {
    case RejectionCode::Qualification:
        return QStringLiteral("资格标评审");
    case RejectionCode::Technical:
        return QStringLiteral("技术标评审");
    case RejectionCode::Conformity:
        return QStringLiteral("符合性评审");
    // Codes outside the three stages get an empty caption.
    default:
        return {};
    }
}

bool IsRejectedByMajority(int passes, int judges)
{
    // Rejected on strictly fewer than half the judges. With 5 judges, 2 passes reject (4 < 5) and
    // 3 keep (6 > 5). With 4 judges, 2 passes keep (4 is not below 4). With 0 judges nothing is
    // rejected.
    return 2 * passes < judges;
}

JudgesReview LoadJudgesReview(store::Database& db, int code)
{
    RequireCode(code);
    JudgesReview review;
    review.code = code;
    review.judges = ListJudges(db);
    const QHash<VoteKey, bool> votes = StoredVotes(db, code);
    store::RowSet rows = ReviewBidders(db, code);
    for (; !rows.atEnd(); rows.next()) {
        JudgesReviewRow row{
            rows.value(0).toLongLong(), rows.value(1).toString(), rows.value(2).toInt() != 0, {}};
        // Each row holds one pass flag per judge, in the order of review.judges, and a missing
        // vote counts as false.
        for (const Judge& judge : review.judges)
            row.passes.append(votes.value({row.bidder, judge.id}, false));
        review.rows.append(row);
    }
    return review;
}

bool CastVote(store::Database& db, int code, qint64 judge, qint64 bidder, bool pass)
{
    RequireCode(code);
    // The judge and the bidder are checked before the unit of work opens, so bad input throws
    // before anything is written.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM PW WHERE ID=?1"), {judge}).toInt() == 0)
        throw core::EngineError(QStringLiteral("没有这位评委：%1").arg(judge));
    if (!IsListed(db, code, bidder))
        throw core::EngineError(
            QStringLiteral("投标人 %1 不在%2中。").arg(bidder).arg(JudgesReviewCaption(code)));
    store::UnitOfWork work(db);
    StoreVote(db, code, judge, bidder, pass);
    // The majority is measured against every judge in PW, not only those who voted. Passes count
    // distinct judges still present in PW, so a removed judge's votes are ignored.
    const int judges = db.scalar(QStringLiteral("SELECT count(*) FROM PW")).toInt();
    const int passes =
        db.scalar(QStringLiteral("SELECT count(DISTINCT f.PWID) FROM FENSHU f JOIN PW p ON p.ID=f.PWID "
                                 "WHERE f.TBRID=?1 AND f.BZ=?2 AND f.ISCHECK<>0"),
                  {bidder, code})
            .toInt();
    const bool rejected = IsRejectedByMajority(passes, judges);
    // The outcome is rewritten after every vote, so a rejected bidder returns to review once
    // enough passes arrive.
    WriteRejection(db, code, bidder, rejected);
    RecordVote(db, code, judge, bidder, pass, rejected);
    work.commit();
    return rejected;
}

void SetJudgesRejection(store::Database& db, int code, qint64 bidder, bool rejected)
{
    RequireCode(code);
    store::UnitOfWork work(db);
    // Sets or lifts the stage's rejection directly and leaves the stored votes untouched.
    WriteRejection(db, code, bidder, rejected);
    store::RecordDecision(db,
                          {.action = rejected ? QStringLiteral("否决投标") : QStringLiteral("取消否决投标"),
                           .stage = QString::number(code),
                           .bidder = bidder,
                           .objectTable = QStringLiteral("TBR"),
                           .objectKey = QString::number(bidder),
                           .after = RejectionText(rejected)});
    work.commit();
}

void SetAllVotes(store::Database& db, int code, bool pass)
{
    const JudgesReview review = LoadJudgesReview(db, code);
    // Nothing is written when the loaded review reports it is not editable.
    if (!review.editable())
        return;
    store::UnitOfWork work(db);
    for (const JudgesReviewRow& row : review.rows) {
        for (const Judge& judge : review.judges)
            StoreVote(db, code, judge.id, row.bidder, pass);
        // The result is set directly from pass: all passes lift this stage's rejection and all
        // fails reject every listed bidder.
        WriteRejection(db, code, row.bidder, !pass);
    }
    // A single record covers the whole batch, with no bidder; after gives the judge and bidder
    // counts.
    store::RecordDecision(db, {.action = pass ? QStringLiteral("全选") : QStringLiteral("全不选"),
                               .stage = QString::number(code),
                               .objectTable = QStringLiteral("FENSHU"),
                               .after = QStringLiteral("%1 位评委 × %2 家投标人：%3")
                                            .arg(review.judges.size())
                                            .arg(review.rows.size())
                                            .arg(VoteText(pass))});
    work.commit();
}

} // namespace bidreview::review
