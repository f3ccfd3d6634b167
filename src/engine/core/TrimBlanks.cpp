/*
 * Drops characters up to U+0020 from both ends; a text made only of such characters gives an empty
 * string.
 */
#include "core/TrimBlanks.h"

namespace bidreview::core {

QString TrimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= u' ')
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

} // namespace bidreview::core
