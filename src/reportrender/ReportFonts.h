#pragma once

#include <QFont>
#include <QStringList>

namespace bidreview::reportrender {

// The families the templates name, in that order: the first that is installed prints. WenQuanYi
// Micro Hei comes first because its PDF text copies back as the characters printed.
inline QStringList ReportFontFamilies()
{
    return {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("Microsoft YaHei")};
}

// The font of text a template does not style.
inline QFont ReportDefaultFont(qreal pointSize = 10)
{
    QFont font;
    font.setFamilies(ReportFontFamilies());
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace bidreview::reportrender
