#pragma once

#include <QByteArray>

namespace bidreview::core {

struct LayoutText
{
    QByteArray bytes;
    bool isUtf8 = false; // false: left to the XML parser (UTF-16/32 with a byte order mark, Latin-1)
};

// Layout files written on Windows are often in the Chinese ANSI code page; whether they say GB2312,
// GBK or CP936, they are read as GB18030, its superset. Undeclared text that is not valid UTF-8 is
// taken to be in that code page as well.
LayoutText LayoutTextAsUtf8(const QByteArray& bytes);

} // namespace bidreview::core
