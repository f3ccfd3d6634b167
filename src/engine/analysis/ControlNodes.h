#pragma once

#include "review/common/NodeFilter.h"

#include <QList>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::analysis {

// The nodes of the control price's structure whose key is `key`: a single project (GCXM.DXGCID), a
// unit project (DWGC.DWGCID) or a division (FB.FBID), in that order. Each level numbers its keys on
// its own, so one number can name nodes at several levels.
QList<review::ReviewNode> ControlNodesWithKey(store::Database& db, qint64 control, qint64 key);

} // namespace bidreview::analysis
