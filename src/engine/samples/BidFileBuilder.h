#pragma once

#include "samples/BidFileModel.h"

#include <QtGlobal>

namespace bidreview::samples {

// The size of a generated control price.
struct ControlPriceShape
{
    QString projectName = QStringLiteral("示范教学楼工程");
    int singleProjects = 1;
    int unitProjectsPerSingle = 2;
    int divisionsPerUnit = 3;
    int itemsPerDivision = 8;
    int quotasPerItem = 1;
    int resourcesPerQuota = 3;
    int resourcesPerUnit = 20; // rows of the unit project's price list
    quint32 seed = 20240501;
    // The general measures as the regional tenders list them: 文明施工费, 安全施工费, 临时设施费 and
    // 环境保护费 priced at the tender's amounts (non-competitive), then 夜间施工增加费.
    bool regionalSafetyFees = false;
};

// How a bidder's copy departs from the control price. "Every n-th" counts the bill items of each
// division from 1; 0 means never.
struct BidderDeviation
{
    QString bidderName = QStringLiteral("投标单位");
    double priceFactor = 0.95;     // all unit prices and rates
    double priceSpread = 0.05;     // each unit price moves by up to this fraction more, either way
    int changedQuantityEvery = 0;  // quantity raised by 10 %
    int droppedItemEvery = 0;      // item left out
    int negativePriceEvery = 0;    // unit price negative
    int addedItemsPerDivision = 0; // items the control price does not have
    bool keepRates = false;        // rate-priced measures at the control price's rates
    quint32 seed = 1;
};

// Generates consistent bid descriptions: a control price of a chosen size, and bidders' copies of it.
// The same shape and seeds always give the same files.
class BidFileBuilder final
{
  public:
    static BidDescription controlPrice(const ControlPriceShape& shape = {});
    static BidDescription bidderCopy(const BidDescription& controlPrice,
                                     const BidderDeviation& deviation = {});
};

// Rates apply to the bill total: rate measures (but those priced at a fixed amount), and statutory fees
// on bill plus measures. For a unit project whose prices were edited after it was built.
void RebaseUnitProject(UnitProject& unit);

} // namespace bidreview::samples
