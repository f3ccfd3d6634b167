/*
 * Picks the first family from PreferredFontFamilies that the font database lists, matched without
 * regard to case, and makes it the application's 10-point sans-serif font; with no match Qt's font
 * stays.
 */
#include "AppFont.h"

#include "shell/DesktopPlatform.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace bidreview::ui {

void ApplyApplicationFont(QApplication& app)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : PreferredFontFamilies()) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            QFont font(family, 10);
            font.setStyleHint(QFont::SansSerif);
            app.setFont(font);
            return;
        }
    }
}

} // namespace bidreview::ui
