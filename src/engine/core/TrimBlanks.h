#pragma once

#include <QString>

namespace bidreview::core {

// Trims as the old files and the pricing tools do: the space and every control character at both
// ends go; the ideographic space "　" stays (callers that must drop it say so).
QString TrimBlanks(const QString& text);

} // namespace bidreview::core
