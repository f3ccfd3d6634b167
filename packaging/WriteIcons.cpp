// Writes the program's own icon, which it draws in code, as the PNG files of the desktop's icon
// theme: FOLDER/<size>x<size>/apps/bidreview.png for each size given.
#include "shell/ArtWork.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = QGuiApplication::arguments();
    if (args.size() < 3) {
        std::fputs("usage: write_icons FOLDER SIZE...\n", stderr);
        return 2;
    }
    const QDir folder(args.at(1));
    for (const QString& sizeText : args.mid(2)) {
        const int size = sizeText.toInt();
        const QString path = folder.filePath(QStringLiteral("%1x%1/apps/bidreview.png").arg(size));
        if (size <= 0 || !QDir().mkpath(QFileInfo(path).path()) ||
            !bidreview::ui::GlyphPixmap(bidreview::ui::Glyph::Application, size).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
