/*
 * Converts "description|pattern" pairs into Qt's "description (pattern)" entries joined by ";;".
 */
#include "shell/FileFilter.h"

#include <QStringList>

namespace bidreview::ui {

QString QtFileFilter(const QString& filter)
{
    if (!filter.contains(u'|'))
        return filter;
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    // Parts are taken two at a time, so "Excel|*.xls;*.xlsx|All|*.*" becomes "Excel (*.xls
    // *.xlsx);;All (*.*)". An odd last part becomes a description on its own.
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        const QString pattern =
            i + 1 < parts.size() ? parts.at(i + 1).trimmed().replace(u';', u' ') : QString();
        // Qt takes the patterns from the parentheses of the description.
        if (description.contains(u'(') || pattern.isEmpty())
            entries << description;
        else
            entries << description + QStringLiteral(" (") + pattern + u')';
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace bidreview::ui
