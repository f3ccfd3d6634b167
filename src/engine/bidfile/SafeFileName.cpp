/*
 * Replaces each character that Windows or control codes forbid in a file name with "_", then trims
 * trailing dots and white space.
 */
#include "bidfile/SafeFileName.h"

namespace bidreview::bidfile {

QString SafeFileName(const QString& text)
{
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    QString name = text;
    for (QChar& c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || forbidden.contains(c))
            c = u'_';
    // For example "Bid. ." loses its last three characters and becomes "Bid". A text of only dots
    // and blanks becomes empty.
    qsizetype end = name.size();
    while (end > 0 && (name[end - 1] == u'.' || name[end - 1].isSpace()))
        --end;
    name.truncate(end);
    return name;
}

} // namespace bidreview::bidfile
