#include "review/correction/SummaryConsistency.h"

#include "store/Database.h"

namespace bidreview::review {

namespace {

// A summary row's name with the statement giving each unit project's computed total (id, total) for
// bidder ?1. A unit project without rows below the summary has no total, and its row stays unflagged.
struct SummaryTotal
{
    const char16_t* name;
    const char* totals;
};

const SummaryTotal kSummaryTotals[] = {
    // Bill items count through their division.
    {u"分部分项工程量清单计价合计",
     "SELECT b.DWGCID AS id, round(total(round(f.HJ,2)),0) AS total FROM FBFX f "
     "JOIN FB b ON b.FBID=f.FBID WHERE f.TBRID=?1 GROUP BY b.DWGCID"},
    // Only measure rows with a division count.
    {u"措施项目清单计价合计",
     "SELECT b.DWGCID AS id, round(total(m.v),0) AS total FROM "
     "(SELECT FBID, round(HJ,2) AS v FROM DECS WHERE TBRID=?1 UNION ALL "
     "SELECT FBID, round(JE,2) FROM FLCS WHERE TBRID=?1) m JOIN FB b ON b.FBID=m.FBID GROUP BY b.DWGCID"},
    {u"其他项目清单计价合计",
     "SELECT DWGCID AS id, round(total(round(JE,2)),0) AS total FROM QTXM WHERE TBRID=?1 GROUP BY DWGCID"},
    {u"规费",
     "SELECT DWGCID AS id, round(total(round(JE,2)),0) AS total FROM GF WHERE TBRID=?1 GROUP BY DWGCID"},
};

void CheckUnitProjectSummaries(store::Database& db, qint64 bidder)
{
    db.execute(QStringLiteral("UPDATE DWGCF SET XZJE=JE WHERE TBRID=?1"), {bidder});
    for (const SummaryTotal& summary : kSummaryTotals) {
        const QString name = QString::fromUtf16(summary.name);
        db.execute(QStringLiteral("UPDATE DWGCF SET isSum=0 WHERE TBRID=?1 AND XMMC=?2"), {bidder, name});
        db.execute(
            QStringLiteral("UPDATE DWGCF SET XZJE=t.total, isSum=coalesce(DWGCF.JE<>t.total,0) FROM (") +
                QString::fromLatin1(summary.totals) +
                QStringLiteral(") t WHERE DWGCF.TBRID=?1 AND DWGCF.XMMC=?2 AND DWGCF.DWGCID=t.id"),
            {bidder, name});
    }
}

// Against the unit projects' stated totals: their corrected amounts are empty for a bidder never
// corrected, and would only repeat an earlier correction for one corrected before.
void CheckSingleProjects(store::Database& db, qint64 bidder)
{
    db.execute(QStringLiteral("UPDATE GCXM SET isSum=0 WHERE TBRID=?1"), {bidder});
    db.execute(QStringLiteral("UPDATE GCXM SET XZJE=t.total, isSum=coalesce(GCXM.JE<>t.total,0) FROM "
                              "(SELECT DXGCID AS id, round(total(GCZJ),0) AS total FROM DWGC WHERE TBRID=?1 "
                              "GROUP BY DXGCID) t WHERE GCXM.TBRID=?1 AND GCXM.DXGCID=t.id"),
               {bidder});
}

} // namespace

void CheckSummaryConsistency(store::Database& db, qint64 bidder)
{
    CheckUnitProjectSummaries(db, bidder);
    CheckSingleProjects(db, bidder);
}

} // namespace bidreview::review
