#pragma once

#include <QString>

namespace bidreview::core {

// What a field of the queries and reports means, in the committee's words: the caption the program's
// grids give it ("XMBM" → "项目编码", "t.jl" → "结论"), or for the report totals no grid shows, their
// own ("jxsbjc" → "大型机械设备检测"). Case ignored, a table prefix ("t.", "y.") too; empty when unknown.
QString FieldMeaning(const QString& field);

} // namespace bidreview::core
