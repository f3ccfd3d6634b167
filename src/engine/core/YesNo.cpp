/*
 * Converts the yes/no texts of files and databases to bool and back; IsYes accepts everything
 * ParseBool does plus "是".
 */
#include "core/YesNo.h"

namespace bidreview::core {

bool IsYes(const QString& text)
{
    return ParseBool(text) || text == u"是";
}

bool ParseBool(const QString& text)
{
    return text == u"-1" || text.compare(u"True", Qt::CaseInsensitive) == 0;
}

QString BoolText(bool flag)
{
    return flag ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace bidreview::core
