#pragma once

#include "review/common/BoundSql.h"

namespace bidreview::review {

// The grid of "报价偏差评审": the bidders in review or rejected no earlier than this stage (code 17),
// every TBR column plus TGCZJ (the percentage's base), BFB (the percentage) and setfb ("设为废标"),
// by TBRID.
BoundSql DeviationGridQuery(int method);

} // namespace bidreview::review
