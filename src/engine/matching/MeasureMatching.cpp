#include "matching/MeasureMatching.h"

#include "matching/BidderFilter.h"
#include "matching/EqualColumnLink.h"
#include "store/Database.h"
#include "store/UnitOfWork.h"

#include <QString>

using namespace Qt::Literals::StringLiterals;

namespace bidreview::matching {

void MatchRateMeasures(store::Database& db, qint64 controlId, qint64 bidderId)
{
    store::UnitOfWork transaction(db);
    const store::SqlParams p{bidderId, controlId};
    // Rows already clear are not rewritten: right after an import that is all of them.
    db.execute(
        u"UPDATE FLCS SET DYID = 0, isLowBZ = 0 WHERE TBRID = ?1 AND (ifnull(DYID, 1) <> 0 OR isLowBZ <> 0)"_s,
        {bidderId});
    db.execute(uR"(
        UPDATE FLCS SET DYID = m.partner
        FROM (SELECT t.CSID AS id, min(y.CSID) AS partner
              FROM FLCS t JOIN FB f ON f.FBID = t.FBID
              JOIN FLCS y ON y.FBID = f.DYID
               AND (y.XMMC = t.XMMC OR y.XMMC = t.XMMC || '费' OR t.XMMC = y.XMMC || '费')
              WHERE t.TBRID = ?1 AND f.DYID > 0 AND y.TBRID = ?2
              GROUP BY t.CSID) AS m
        WHERE FLCS.CSID = m.id)"_s,
               p);
    // Measures listed per unit project rather than per division meet their counterparts in the linked
    // unit project, by the same name rule.
    db.execute(uR"(
        UPDATE FLCS SET DYID = m.partner
        FROM (SELECT t.CSID AS id, min(y.CSID) AS partner
              FROM FLCS t JOIN DWGC u ON u.DWGCID = t.DWGCID
              JOIN FLCS y ON y.DWGCID = u.DYID AND ifnull(y.FBID, 0) = 0
               AND (y.XMMC = t.XMMC OR y.XMMC = t.XMMC || '费' OR t.XMMC = y.XMMC || '费')
              WHERE t.TBRID = ?1 AND ifnull(t.FBID, 0) = 0 AND u.DYID > 0 AND y.TBRID = ?2
              GROUP BY t.CSID) AS m
        WHERE FLCS.CSID = m.id)"_s,
               p);
    db.execute(uR"(
        UPDATE FLCS SET isLowBZ = 1 FROM FLCS y
        WHERE FLCS.TBRID = ?1 AND FLCS.DYID > 0 AND y.CSID = FLCS.DYID AND y.TBRID = ?2 AND FLCS.FL < y.FL)"_s,
               p);
    transaction.commit();
}

void MatchQuantityMeasures(store::Database& db, qint64 controlId, qint64 bidderId)
{
    store::UnitOfWork transaction(db);
    db.execute(u"UPDATE DECS SET DYID = 0 WHERE TBRID = ?1 AND ifnull(DYID, 1) <> 0"_s, {bidderId});
    LinkByEqualColumns(db, controlId, bidderId,
                       {u"DECS"_s, u"CSID"_s, u"FB"_s, u"FBID"_s, {u"XMBM"_s, u"XMMC"_s}, {}, {}});
    // Items listed per unit project rather than per division: the same rule in the linked unit project.
    LinkByEqualColumns(db, controlId, bidderId,
                       {u"DECS"_s,
                        u"CSID"_s,
                        u"DWGC"_s,
                        u"DWGCID"_s,
                        {u"XMBM"_s, u"XMMC"_s},
                        u"ifnull(t.FBID, 0) = 0"_s,
                        u"ifnull(y.FBID, 0) = 0"_s});
    ComputeMeasureItemFlags(db, controlId, bidderId);
    transaction.commit();
}

void ComputeMeasureItemFlags(store::Database& db, qint64 controlId, qint64 bidderId)
{
    store::UnitOfWork transaction(db);
    const bool all = bidderId < 0;
    const store::SqlParams p{all ? 0 : bidderId, controlId};
    const QString bidderRows = BidderConditionOf(u"DECS"_s, all);
    const QString linked = bidderRows + u" AND DECS.DYID > 0 AND y.CSID = DECS.DYID AND y.TBRID = ?2"_s;
    // Rows with a partner get their BFB from the second statement; writing them twice would
    // double the work on a large bid.
    db.execute(
        u"UPDATE DECS SET BFB = 0 WHERE %1 AND BFB IS NOT 0 AND NOT EXISTS (SELECT 1 FROM DECS y WHERE %2)"_s
            .arg(bidderRows, linked),
        p);
    // An amount of 0 is not a drop, however high the control price.
    db.execute(uR"(
        UPDATE DECS SET isXGSL = 0,
            isXMTZDiff = (ifnull(y.XMMC, '') <> ifnull(DECS.XMMC, '') COLLATE NOCASE),
            BFB = iif(DECS.HJ < y.HJ AND DECS.HJ <> 0, (y.HJ - DECS.HJ) / iif(y.HJ = 0, 1, y.HJ) * 100, 0)
        FROM DECS y WHERE %1)"_s.arg(linked),
               p);
    BuildMeasureItemRemarks(db, controlId, all ? 0 : bidderId);
    transaction.commit();
}

void BuildMeasureItemRemarks(store::Database& db, qint64 controlId, qint64 bidderId)
{
    store::UnitOfWork transaction(db);
    // Quantity comes before name here, unlike bill items; the two remark orders are kept apart on purpose.
    db.execute(uR"(
        UPDATE DECS SET jl = iif(isXGSL, '数量不一致,', '') || iif(isXMTZDiff, '名称不一致,', '')
                             || iif(isFS, '报价负数,', '')
        WHERE %1)"_s.arg(BidderConditionOf(u"DECS"_s, bidderId <= 0)),
               {bidderId, controlId});
    transaction.commit();
}

} // namespace bidreview::matching
