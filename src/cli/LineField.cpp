/*
 * Builds the escaped copy in one pass and copies every other character unchanged. Because the
 * backslash itself is doubled, an input that already holds a backslash and a t stays distinct from
 * an escaped tab.
 */
#include "LineField.h"

namespace bidreview::cli {

QString LineField(const QString& text)
{
    QString field;
    field.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            field += QStringLiteral("\\\\");
            break;
        case u'\t':
            field += QStringLiteral("\\t");
            break;
        case u'\n':
            field += QStringLiteral("\\n");
            break;
        case u'\r':
            field += QStringLiteral("\\r");
            break;
        default:
            field += c;
        }
    }
    return field;
}

} // namespace bidreview::cli
