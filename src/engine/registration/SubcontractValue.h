#pragma once

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::registration {

// "分包造价" of one of the control price's "总承包服务费" rows (QTXM.QTID), as typed on the tab.
void SetSubcontractValue(store::Database& db, qint64 otherItem, double value);

} // namespace bidreview::registration
