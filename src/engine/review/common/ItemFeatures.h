#pragma once

#include <QString>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// The features (XMTZ) of a bidder's bill item and of the control-price item it is linked to, as the
// feature panels beside the review lists show them; empty texts for what is not there.
struct ItemFeatures
{
    QString bidder;
    QString control;
};
ItemFeatures BillItemFeatures(store::Database& db, qint64 bidderItem);

// The features of a control-price bill item alone.
QString ControlBillItemFeatures(store::Database& db, qint64 controlItem);

} // namespace bidreview::review
