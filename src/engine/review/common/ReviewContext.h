#pragma once

#include "core/EvaluationParameters.h"

#include <QtGlobal>

namespace bidreview::core {
class SysConfig;
}
namespace bidreview::store {
class DataModule;
}

namespace bidreview::review {

// What the review stages read about the open project besides its database. Filled once per screen
// or command from the data module and the workstation settings.
struct ReviewContext
{
    qint64 control = 0; // C: TBRID of the control price (0 while there is none)
    int method = 0;     // 评标办法: 0 lowest price, 1 comprehensive (decides BatchBidderFilter)
    bool reviewBlankCodeItems =
        false; // 评审清单编码及计量单位为空的清单: count bill items without code or unit
    // The project's thresholds and switches as loaded with the project (主要材料下降比例, ...).
    core::EvaluationParameters parameters;
};

ReviewContext ReviewContextOf(const store::DataModule& data, const core::SysConfig& settings);

} // namespace bidreview::review
