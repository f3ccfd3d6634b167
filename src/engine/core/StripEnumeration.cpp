#include "core/StripEnumeration.h"

#include "core/TrimBlanks.h"

namespace bidreview::core {

namespace {

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// "（" ... : ASCII ")" may close and the scan goes on, "）" closes and ends it, any other
// non-ASCII character ends it.
qsizetype AfterFullWidthParenthesis(const QString& text)
{
    qsizetype position = 0;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u')') {
            position = i + 1;
        } else if (c == u'）') {
            return i + 1;
        } else if (c.unicode() > 0x7f) {
            break;
        }
    }
    return position;
}

// "(", "<" or a digit, then digits up to a terminator; 0 when that is no marker.
qsizetype AfterNumberMarker(const QString& text)
{
    const bool digitFirst = IsAsciiDigit(text[0]);
    qsizetype i = 1;
    while (i < text.size() && IsAsciiDigit(text[i]))
        ++i;
    const qsizetype digitCount = digitFirst ? i : i - 1;
    if (i >= text.size() || digitCount == 0)
        return 0;
    const QChar terminator = text[i];
    if (terminator == u')' || terminator == u'>' || terminator == u'}')
        return i + 1 < text.size() && text[i + 1] == u'、' ? i + 2 : i + 1;
    if (terminator == u'、' || terminator == u'）')
        return i + 1;
    return 0;
}

qsizetype MarkerEnd(const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QChar first = text[0];
    if (first == u'（')
        return AfterFullWidthParenthesis(text);
    if (first == u'(' || first == u'<' || IsAsciiDigit(first))
        return AfterNumberMarker(text);
    return 0;
}

} // namespace

QString StripEnumeration(const QString& text)
{
    QString cleaned = text;
    cleaned.remove(u'　');
    cleaned = TrimBlanks(cleaned);
    return cleaned.mid(MarkerEnd(cleaned));
}

} // namespace bidreview::core
