#pragma once

#include <QString>

namespace bidreview::cli {

// One field of the one-line-per-row outputs (bidders, review, judge list, ...): a tab or a line break in
// a name would split the row, so they are written as \t, \n and \r, and a backslash as \\.
QString LineField(const QString& text);

} // namespace bidreview::cli
