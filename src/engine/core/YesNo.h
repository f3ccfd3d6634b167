#pragma once

#include <QString>

namespace bidreview::core {

// True for "-1", "True" or "是", case ignored: the ways a yes arrives from files and old databases.
bool IsYes(const QString& text);
// True for "-1" and "True" (case ignored); False for "False" and anything else, "是" included.
bool ParseBool(const QString& text);
// "True" or "False".
QString BoolText(bool flag);

} // namespace bidreview::core
