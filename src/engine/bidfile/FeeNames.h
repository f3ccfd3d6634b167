#pragma once

#include <QString>

namespace bidreview::bidfile {

// One spelling per statutory fee, so that the fees of different pricing tools can be compared:
// the variants of 劳保费用, 危险作业意外伤害保险费用 and 工程定额测定费 (case ignored); others unchanged.
QString NormaliseFeeName(const QString& name);

} // namespace bidreview::bidfile
