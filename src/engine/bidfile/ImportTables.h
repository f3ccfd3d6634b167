#pragma once

#include "bidfile/RowInserter.h"

namespace bidreview::bidfile {

// The prepared INSERT of every table an import appends to. The column lists here fix the order in
// which the import passes the values.
struct ImportTables final
{
    explicit ImportTables(store::Database& db);
    ImportTables(const ImportTables&) = delete;
    ImportTables& operator=(const ImportTables&) = delete;

    RowInserter singleProject;    // GCXM
    RowInserter singleProjectFee; // DXGCF
    RowInserter equipmentFee;     // SBF
    RowInserter unitProject;      // DWGC
    RowInserter unitProjectFee;   // DWGCF
    RowInserter division;         // FB
    RowInserter billItem;         // FBFX
    RowInserter quantityMeasure;  // DECS
    RowInserter rateMeasure;      // FLCS
    RowInserter otherItem;        // QTXM
    RowInserter dayworkItem;      // LXXM
    RowInserter statutoryFee;     // GF
    RowInserter price;            // YSJG
    RowInserter labourAdjustment; // RGFJC
};

} // namespace bidreview::bidfile
