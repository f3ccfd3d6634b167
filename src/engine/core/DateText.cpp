#include "core/DateText.h"

namespace bidreview::core {

QDateTime ParseDateTime(const QString& text)
{
    // Explicit formats rather than the locale's, so that the reading never depends on the machine.
    static const QString formats[] = {
        QStringLiteral("yyyy-M-d H:m:s.z"),
        QStringLiteral("yyyy-M-d H:m:s"),
        QStringLiteral("yyyy-M-d H:m"),
        QStringLiteral("yyyy-M-d"),
    };
    QString normalized = text.trimmed();
    normalized.replace(u'/', u'-');
    if (!normalized.isEmpty()) {
        for (const QString& format : formats) {
            const QDateTime value = QDateTime::fromString(normalized, format);
            if (value.isValid())
                return value;
        }
    }
    return QDateTime::currentDateTime();
}

} // namespace bidreview::core
