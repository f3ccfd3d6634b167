#pragma once

#include <QString>

namespace bidreview::reportrender {

// What a template may nest before its layout grows out of bounds (QTextDocument lays nested tables and
// blocks out in time far beyond linear, and a {{#rows}} inside {{#rows}} repeats every row for every row).
constexpr int kMaxNestedTables = 6;
constexpr int kMaxNestedBlocks = 32; // tables, divs, lists and quotes, one inside the other
constexpr int kMaxNestedSections = 8;

// Throws core::EngineError naming the template `title` and the limit when the text nests deeper than
// these limits or puts {{#rows}} inside {{#rows}}.
void CheckTemplateLimits(const QString& text, const QString& title);

} // namespace bidreview::reportrender
