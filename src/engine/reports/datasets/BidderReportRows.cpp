/*
 * Builds the row sets of the per-bidder reports. Most of them go through BidderRows, which adds a
 * one-row CTE c holding the control price total and selects TBR.* plus columns specific to the
 * report, for the bidders of the batch. VerdictRows adds a verdict text and a finding count on top
 * of that, and Percent turns an amount into a share of the control price. VoidBidRows alone
 * queries TBR directly, without BatchBidderFilter.
 */
#include "reports/datasets/BidderReportRows.h"

#include "reports/ReportDataset.h"
#include "review/status/BidderSets.h"
#include "store/Database.h"

#include <QStringList>

namespace bidreview::reports {

namespace {

// Every bidder of the batch with the extra columns, which may read the control price's GCZJ as c.YSZJ
// (0 without a control price) and bind their values as ?1, ?2, ...
store::RowSet BidderRows(store::Database& db, const ReportContext& context, const QString& extraColumns,
                         const store::SqlParams& extraParams = {},
                         const QString& order = QStringLiteral("TBR.TBRID"))
{
    // The CTE always yields exactly one row, so the cross join with c neither drops nor duplicates
    // bidders. If several rows carry IsYSZJ, LIMIT 1 takes whichever the database returns first.
    return db.query(
        QStringLiteral("WITH c AS (SELECT ifnull((SELECT GCZJ FROM TBR WHERE IsYSZJ<>0 LIMIT 1), 0) AS YSZJ) "
                       "SELECT TBR.*") +
            extraColumns + QStringLiteral(" FROM TBR, c WHERE ") +
            review::BatchBidderFilter(context.review.method) + QStringLiteral(" ORDER BY ") + order,
        extraParams);
}

// jl: the first text when the bidder carries the rejection code, the second otherwise: the committee's
// verdict, printed beside FXS, the number of findings of the stage, so that a table never shows a
// verdict without what it was decided on.
store::RowSet VerdictRows(store::Database& db, const ReportContext& context, int code, const QString& hit,
                          const QString& miss, const QStringList& findingCounters,
                          const QString& extraColumns = {})
{
    // Each counter is wrapped in ifnull, so a missing count adds 0 rather than turning FXS NULL;
    // for example, counts 2, NULL and 1 give FXS 3.
    QStringList counted;
    for (const QString& counter : findingCounters)
        counted << QStringLiteral("ifnull(TBR.%1, 0)").arg(counter);
    // Only ?1 to ?3 are bound, so extraColumns must not use placeholders of its own.
    return BidderRows(db, context,
                      QStringLiteral(", iif(TBR.FBLX=?1, ?2, ?3) AS jl, ") + counted.join(u'+') +
                          QStringLiteral(" AS FXS") + extraColumns,
                      {code, hit, miss});
}

// Guards against dividing by zero when there is no control price. An amount of 1500 against YSZJ
// 30000 gives 5.0, while YSZJ 0 gives 0.
QString Percent(const QString& amount)
{
    return QStringLiteral("iif(c.YSZJ=0, 0, round(") + amount + QStringLiteral(" / c.YSZJ * 100, 2))");
}

} // namespace

store::RowSet CostDeviationRows(store::Database& db, const ReportContext& context)
{
    // A bidder below the control price gets a positive deviation. For example, YSZJ 100000 and
    // GCZJ 95000 give PCJE 5000 and BFB 5.0. A missing GCZJ counts as 0, which makes PCJE the
    // whole control price.
    const QString deviation = QStringLiteral("(c.YSZJ - ifnull(TBR.GCZJ, 0))");
    return BidderRows(db, context,
                      QStringLiteral(", c.YSZJ AS YSZJ, ") + deviation + QStringLiteral(" AS PCJE, ") +
                          Percent(deviation) + QStringLiteral(" AS BFB"));
}

store::RowSet RiskBondRows(store::Database& db, const ReportContext& context)
{
    // No extra columns are added; only the order changes, with the lowest GCZJ first and TBRID
    // breaking ties.
    return BidderRows(db, context, {}, {}, QStringLiteral("TBR.GCZJ, TBR.TBRID"));
}

store::RowSet UnreasonableDeviationRows(store::Database& db, const ReportContext& context)
{
    return BidderRows(db, context,
                      QStringLiteral(", ") + Percent(QStringLiteral("ifnull(TBR.XMCSPCJE, 0)")) +
                          QStringLiteral(" AS BFB"));
}

// Selects the non-control rows with FBLX 2 regardless of BatchBidderFilter or the context, lowest
// GCZJ first.
store::RowSet VoidBidRows(store::Database& db, const ReportContext&)
{
    return db.query(QStringLiteral("SELECT * FROM TBR WHERE IsYSZJ=0 AND FBLX=2 ORDER BY GCZJ, TBRID"));
}

store::RowSet PriceConsistencyRows(store::Database& db, const ReportContext& context)
{
    // XZCE: the corrected amount less the bid, empty until the correction has run.
    return VerdictRows(db, context, 7, QStringLiteral("报价不一致"), QStringLiteral("报价一致"),
                       {QStringLiteral("ssxxzErrorCount"), QStringLiteral("gcxmErrorCount"),
                        QStringLiteral("dxgcfErrorCount"), QStringLiteral("dwgcfErrorCount")},
                       QStringLiteral(", iif(TBR.XZJE IS NULL OR TBR.XZJE = '', NULL, "
                                      "round(TBR.XZJE - ifnull(TBR.GCZJ, 0), 2)) AS XZCE"));
}

store::RowSet NonCompetitiveFeeRows(store::Database& db, const ReportContext& context)
{
    return VerdictRows(db, context, 12, QStringLiteral("不符合"), QStringLiteral("符合"),
                       {QStringLiteral("bkjzfErrorCount")});
}

store::RowSet FeeTaxRows(store::Database& db, const ReportContext& context)
{
    return VerdictRows(
        db, context, 14, QStringLiteral("不符合"), QStringLiteral("符合"),
        {QStringLiteral("gfsjAddCount"), QStringLiteral("gfsjLostCount"), QStringLiteral("gfsjErrorCount")});
}

// Here FXS is the sum of four counters: the add, lost and error counts of clgzfylj plus the error
// count of zcbfwf.
store::RowSet ProvisionalSumRows(store::Database& db, const ReportContext& context)
{
    return VerdictRows(db, context, 13, QStringLiteral("不符合"), QStringLiteral("符合"),
                       {QStringLiteral("clgzfyljAddCount"), QStringLiteral("clgzfyljLostCount"),
                        QStringLiteral("clgzfyljErrorCount"), QStringLiteral("zcbfwfErrorCount")});
}

store::RowSet NegativePriceRows(store::Database& db, const ReportContext& context)
{
    // EXISTS only reports whether at least one marked row exists in FBFX or DECS, not how many.
    // The two words are bound as ?1 and ?2.
    return BidderRows(
        db, context,
        QStringLiteral(", iif(EXISTS (SELECT 1 FROM FBFX WHERE TBRID=TBR.TBRID AND isFS<>0) OR "
                       "EXISTS (SELECT 1 FROM DECS WHERE TBRID=TBR.TBRID AND isFS<>0), ?1, ?2) AS jl"),
        {QStringLiteral("有"), QStringLiteral("无")});
}

store::RowSet BillChangeRows(store::Database& db, const ReportContext& context)
{
    // Only FBFX is checked, so measure items never make jl "有".
    return BidderRows(
        db, context,
        QStringLiteral(
            ", iif(EXISTS (SELECT 1 FROM FBFX WHERE TBRID=TBR.TBRID AND isXGSL<>0), ?1, ?2) AS jl"),
        {QStringLiteral("有"), QStringLiteral("无")});
}

store::RowSet BatchBidderRows(store::Database& db, const ReportContext& context)
{
    // With empty extra columns the result is TBR.* for the batch, in TBRID order.
    return BidderRows(db, context, {});
}

} // namespace bidreview::reports
