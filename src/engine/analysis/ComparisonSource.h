#pragma once

#include "analysis/ComparisonTable.h"

#include <QString>

namespace bidreview::analysis {

// Where a comparison table keeps what the comparison reads. Every expression is written for the
// table aliased as "r".
struct ComparisonSource
{
    QString table;    // FBFX, DECS or YSJG
    QString key;      // QDID, CSID or CLID; DYID of a bidder row holds the control row's
    QString code;     // item or resource code
    QString name;     // name (for resources with their 规格 GG, which tells them apart)
    QString unit;     // unit of measurement
    QString price;    // all-in unit price (ZHDJ) or resource unit price (DJ)
    bool hasDivision; // rows carry FBID (the resource list belongs to the unit project)
};

ComparisonSource SourceOf(ComparisonTable table);

} // namespace bidreview::analysis
