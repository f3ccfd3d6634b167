#pragma once

#include "store/RowSet.h"
#include "store/SqlValue.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::matching {

// The bidder's division whose counterpart is the control-price division; 0 when none. A control
// item outside any division (division 0) has no counterpart division either: an unmatched bidder
// division is not the counterpart of "no division".
qint64 LinkedDivision(store::Database& db, qint64 bidderId, qint64 controlDivision);

// Where the bidder's candidates for one control-price measure item lie: the linked division, or,
// for a control item outside any division, the bidder's rows outside any division of the unit
// project linked to the control item's unit project. Empty when neither exists.
struct MeasureCandidates
{
    qint64 division = 0;
    qint64 unitProject = 0;
    bool isEmpty() const { return division <= 0 && unitProject <= 0; }
};
MeasureCandidates FindMeasureCandidates(store::Database& db, const QString& table, qint64 bidderId,
                                        qint64 controlDivision, qint64 controlItem);

// Every row of the table ("FLCS" or "DECS") among the bidder's candidates, all columns, by key;
// no rows when there are no candidates.
store::RowSet MeasureCandidateRows(store::Database& db, const QString& table, qint64 bidderId,
                                   qint64 controlDivision, qint64 controlItem);
// The candidate currently linked to the control item (the lowest key when several are); 0 if none.
qint64 CurrentMeasurePartner(store::Database& db, const QString& table, qint64 bidderId,
                             qint64 controlDivision, qint64 controlItem);

// Makes the chosen rate-priced measure item (FLCS) the one partner of the control item among the
// candidates: the others linked to it are unlinked and lose isLowBZ; the chosen row is linked and
// isLowBZ tells whether its rate is below the control item's. False, writing nothing, when the
// chosen row is not one of the candidates. One unit of work.
bool MatchRateMeasure(store::Database& db, qint64 bidderId, qint64 controlDivision, qint64 controlItem,
                      qint64 chosenCsid);

// The same for a quantity-priced measure item (DECS): the rows unlinked lose their deviation
// amount and unreasonable-price mark; the chosen row starts its new pairing unmarked too, and its
// BFB is the percentage its amount lies below the control item's (0 when not below or when 0).
bool MatchQuantityMeasure(store::Database& db, qint64 bidderId, qint64 controlDivision, qint64 controlItem,
                          qint64 chosenCsid);

// The two review screens that exchange bill item links.
enum class RelinkMode {
    MainItems,          // 主要项目清单评审: the pairs keep a deviation amount
    UnreasonablePrices, // 不合理报价评审: both items lose their unreasonable-price marks
};
// The mode for the screen code the dialog was opened under (15: unreasonable prices, else main items).
RelinkMode RelinkModeForScreen(int screenCode);

// One side of an exchange: the bidder's bill item (null when there is none) and the control-price
// row it stands on. Values are as the caller's list holds them (TQDID, DYID, ZHDJ, GCSL).
struct RelinkSide
{
    QVariant bidderItem;
    QVariant controlItem;
    QVariant controlPrice;
    QVariant controlQuantity;
};

// Exchanges the control-price links of the current item and the chosen one: the current item
// takes the chosen row's control item and the chosen item the current item's former one, each with
// BFB (percentage below the partner's unit price; 0 when the partner's is 0 or lower), isXGSL and,
// by mode, PCJE / isBHLBJ against its new partner. The two statements run quietly:
// one that fails is skipped. Nothing happens when the chosen row is the current item or either side
// has no bidder item. True when the exchange was written. One unit of work.
bool RelinkBillItem(store::Database& db, RelinkMode mode, const RelinkSide& current,
                    const RelinkSide& chosen);

// The caller's list statement of the re-link dialog restricted to rows whose bidder item's column
// (bidderColumn: "B.XMBM" or "B.XMMC") contains the text, the condition going in before the
// statement's ordering. The text travels as a bound value after the caller's own parameters. A
// blank text leaves the statement as it is.
struct FilteredStatement
{
    QString sql;
    store::SqlParams params;
};
FilteredStatement FilterRelinkList(const QString& sql, const store::SqlParams& params,
                                   const QString& bidderColumn, const QString& text);

} // namespace bidreview::matching
