#pragma once

#include "analysis/ComparisonTable.h"
#include "analysis/RowStatistics.h"
#include "review/common/NodeFilter.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace bidreview::store {
class Database;
}
namespace bidreview::review {
struct ReviewContext;
}

namespace bidreview::analysis {

// Fill colours of a row's lowest and highest price, in the export and on the screen alike (RGB).
inline constexpr unsigned kLowestPriceColor = 0xC6EFCE;  // light green
inline constexpr unsigned kHighestPriceColor = 0xFFC7CE; // light red

struct ComparisonBidder
{
    qint64 tbrid = 0;
    QString name;     // TBR.TBR
    double total = 0; // TBR.GCZJ, the total the ranking orders by
};

struct ComparisonRow
{
    qint64 key = 0; // control price row's key (QDID / CSID / CLID)
    QString code, name, unit;
    bool main = false;             // main item / main material flag (iszyxm) of the control row
    std::optional<double> control; // the control unit price
    // One per bidder, in PriceComparison::bidders order; null = no linked row (or a row without a price).
    QList<std::optional<double>> prices;
    QList<qint64> bidderKeys; // the linked bidder row's key per bidder (0 = none), for jumping
    RowStatistics stats;      // over the bidders' prices; the control price is not one of them
};

// A bidder's row that no control price row is linked to (未对应清单).
struct UnlinkedRow
{
    qint64 bidder = 0;
    qint64 key = 0;
    QString code, name, unit;
    std::optional<double> price;
};

struct ComparisonFilter
{
    ComparisonTable table = ComparisonTable::BillItems;
    review::ReviewNode node; // the project node means everything
    bool mainOnly = false;
    std::optional<double> cvThreshold; // keep rows whose cv exceeds it, or
    std::optional<double> zThreshold;  // whose any |Z| exceeds it (either kept when both set)
};

struct PriceComparison
{
    ComparisonTable table = ComparisonTable::BillItems;
    QList<ComparisonBidder> bidders; // ordered by total ascending
    QList<ComparisonRow> rows;
    QList<UnlinkedRow> unlinked;
};

PriceComparison ComparePrices(store::Database& db, const review::ReviewContext& context,
                              const ComparisonFilter& filter);

// Throws core::EngineError when the file cannot be written.
void WriteComparisonXlsx(const PriceComparison& comparison, const QString& path);

} // namespace bidreview::analysis
