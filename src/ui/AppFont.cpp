#include "AppFont.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace bidreview::ui {

void applyApplicationFont(QApplication& app)
{
    const QStringList preferred{QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC"),
                                QStringLiteral("WenQuanYi Micro Hei")};
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : preferred) {
        if (installed.contains(family)) {
            QFont font(family, 10);
            app.setFont(font);
            return;
        }
    }
}

} // namespace bidreview::ui
