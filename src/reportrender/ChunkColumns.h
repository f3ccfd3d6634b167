#pragma once

#include "reportrender/ReportPages.h"

#include <vector>

namespace bidreview::reportrender {

// The chunks of one long table lay out their columns each from its own rows, so a column whose width the
// template leaves open may come out wider in one chunk than in the next. Where they differ, every chunk
// of the table gets the same columns, each as wide as its widest, in proportion, and is laid out again;
// the pages then show one table. True when a table was laid out again.
bool EvenChunkColumns(const std::vector<LaidOutPiece>& pieces);

} // namespace bidreview::reportrender
