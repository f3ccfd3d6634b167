#include "matching/BillItemMatching.h"

#include "matching/BidderFilter.h"
#include "matching/DuplicatePairing.h"
#include "matching/EqualColumnLink.h"
#include "store/Database.h"
#include "store/UnitOfWork.h"

#include <QString>

using namespace Qt::Literals::StringLiterals;

namespace bidreview::matching {

namespace {

const EqualColumnLink kBillItemsByCode{u"FBFX"_s, u"QDID"_s, u"FB"_s, u"FBID"_s, {u"XMBM"_s}, {}, {}};

const DuplicateRule kBillItemDuplicates{u"FBFX"_s, u"QDID"_s, u"XMBM"_s,
                                        u"ZHDJ"_s, u"PCJE"_s, u"FBFX.ZHDJ - partner.value"_s};

// The remark of a bill item from its three flags, in the order reviewers read them.
QString BillRemark(const QString& featureDiff, const QString& quantityDiff, const QString& negative)
{
    return u"iif(%1, '名称不一致,', '') || iif(%2, '数量不一致,', '') || iif(%3, '报价负数,', '')"_s.arg(
        featureDiff, quantityDiff, negative);
}

// The flags of bill item FBFX against its partner y, and the remark made from them, as the SET
// list of one UPDATE. Empty features or units count as equal to empty text; an empty quantity
// differs from any number; a missing own price leaves BFB empty rather than claiming a drop.
QString BillFlagAssignments()
{
    const QString negative = u"(ifnull(FBFX.ZHDJ, 0) < 0)"_s;
    const QString quantityDiff = u"(FBFX.GCSL IS NOT y.GCSL)"_s;
    const QString featureDiff = u"(ifnull(y.XMTZ1, '') <> ifnull(FBFX.XMTZ1, '') COLLATE NOCASE "
                                "OR ifnull(y.JLDW, '') <> ifnull(FBFX.JLDW, '') COLLATE NOCASE)"_s;
    const QString below =
        u"iif(ifnull(y.ZHDJ, 0) = 0 OR y.ZHDJ < FBFX.ZHDJ, 0, (y.ZHDJ - FBFX.ZHDJ) / y.ZHDJ * 100)"_s;
    return u"isFS = %1, isXGSL = %2, BFB = %3, isXMTZDiff = %4, jl = %5"_s.arg(
        negative, quantityDiff, below, featureDiff, BillRemark(featureDiff, quantityDiff, negative));
}

// Rows without a partner keep their flags; only their remark is rebuilt. They are found on the
// (TBRID, DYID) index alone, without reading every item.
void RemarkRowsWithoutPartner(store::Database& db, const store::SqlParams& params, bool all)
{
    const QString sql = uR"(
        UPDATE FBFX SET jl = %1
        WHERE QDID IN (SELECT t.QDID FROM FBFX t LEFT JOIN FBFX y ON y.QDID = t.DYID AND y.TBRID = ?2
                       WHERE %2 AND y.QDID IS NULL))"_s.arg(
        BillRemark(u"isXMTZDiff"_s, u"isXGSL"_s, u"isFS"_s), BidderConditionOf(u"t"_s, all));
    db.execute(sql, params);
}

// Links by code and computes the flags of every row with a partner (found now or linked before)
// in one pass: on a bid of a hundred thousand items each pass rewrites every row, so linking and
// flagging separately would double the work.
void LinkAndFlag(store::Database& db, qint64 controlId, qint64 bidderId)
{
    const ControlRowLookup lookup(db, controlId, kBillItemsByCode);
    // Of several control rows with the code in the division the first is taken; the duplicate
    // step sorts out the rest. Rows without a new partner keep the link they had. Rows are
    // visited in key order, the order they lie in the table.
    const QString sql = uR"(
        WITH found AS MATERIALIZED (
            SELECT t.QDID AS id, coalesce(%1, t.DYID) AS partner
            FROM FBFX t LEFT JOIN FB p ON p.FBID = t.FBID WHERE t.TBRID = ?1 ORDER BY t.QDID)
        UPDATE FBFX SET DYID = y.QDID, %2
        FROM found JOIN FBFX y ON y.QDID = found.partner AND y.TBRID = ?2
        WHERE FBFX.QDID = found.id)"_s.arg(lookup.partnerOf(u"p.DYID"_s), BillFlagAssignments());
    db.execute(sql, {bidderId, controlId});
}

} // namespace

void MatchBillItems(store::Database& db, qint64 controlId, qint64 bidderId)
{
    store::UnitOfWork transaction(db);
    LinkAndFlag(db, controlId, bidderId);
    if (RepairDuplicateLinks(db, controlId, bidderId, kBillItemDuplicates))
        ComputeBillItemFlags(db, controlId, bidderId);
    else
        RemarkRowsWithoutPartner(db, {bidderId, controlId}, false);
    transaction.commit();
}

void ComputeBillItemFlags(store::Database& db, qint64 controlId, qint64 bidderId)
{
    store::UnitOfWork transaction(db);
    const bool all = bidderId < 0;
    const store::SqlParams params{all ? 0 : bidderId, controlId};
    const QString sql = uR"(
        UPDATE FBFX SET %1 FROM FBFX y
        WHERE %2 AND FBFX.DYID > 0 AND y.QDID = FBFX.DYID AND y.TBRID = ?2)"_s.arg(
        BillFlagAssignments(), BidderConditionOf(u"FBFX"_s, all));
    db.execute(sql, params);
    RemarkRowsWithoutPartner(db, params, all);
    transaction.commit();
}

void BuildBillItemRemarks(store::Database& db, qint64 controlId, qint64 bidderId)
{
    store::UnitOfWork transaction(db);
    db.execute(u"UPDATE FBFX SET jl = %1 WHERE %2"_s.arg(BillRemark(u"isXMTZDiff"_s, u"isXGSL"_s, u"isFS"_s),
                                                         BidderConditionOf(u"FBFX"_s, bidderId <= 0)),
               {bidderId, controlId});
    transaction.commit();
}

} // namespace bidreview::matching
