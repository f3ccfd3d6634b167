#pragma once

#include "review/common/ReviewContext.h"

#include <QString>
#include <QtGlobal>

namespace bidreview::core {
class Prompter;
}
namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// The question "匹配" asks before it moves a resource that is already linked.
QString RelinkMaterialQuestion();

// "匹配": links the bidder's resource to the control-price resource. Nothing is written (false) when
// either key is missing, the resource is not the bidder's or the target is not a control-price
// resource, or when the resource is linked already and the user answers No to RelinkMaterialQuestion.
bool LinkMaterial(store::Database& db, const ReviewContext& context, qint64 bidder, qint64 bidderMaterial,
                  qint64 controlMaterial, core::Prompter& prompter);

// "取消对应材料": every resource of the bidder's unit project linked to the control resource's unit
// project that is linked to the control resource is unlinked. Returns how many.
int UnlinkMaterial(store::Database& db, const ReviewContext& context, qint64 bidder, qint64 controlMaterial);

} // namespace bidreview::review
