#pragma once

#include <QString>

namespace bidreview::core {

// Reading of the value in Chinese numerals, as in "第" + ChineseNumber(2) + "中标侯选人":
// 15 -> 十五, 105 -> 一百零五, 100005 -> 十万零五, 0.5 -> 零点五, -3 -> 负三.
// The value is read as cut to 15 significant digits; groups above 兆 are dropped.
QString ChineseNumber(double value);

} // namespace bidreview::core
