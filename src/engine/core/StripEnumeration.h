#pragma once

#include <QString>

namespace bidreview::core {

// Removes a leading enumeration marker from one segment of an item feature text, after dropping
// ideographic spaces and trimming: "1、", "12)", "(3)", "<4>", "(5}", "6）", "(7)、", "（8）", "（a）"
// go; "1.", "（一）", "()", "a)" stay. Text after the marker is kept as it is.
QString StripEnumeration(const QString& text);

} // namespace bidreview::core
