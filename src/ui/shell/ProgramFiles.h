#pragma once

#include <QString>
#include <QStringList>

namespace bidreview::ui {

// The files of the program folder that the shell reads. Each is written from the program's
// built-in copy when missing, so a fresh or damaged installation still starts complete.
struct ProgramFiles final
{
    static QString splashName() { return QStringLiteral("splash.bmp"); }
    static QString defaultBackgroundName() { return QStringLiteral("background.bmp"); }
    static QString hintsName() { return QStringLiteral("每日提示.txt"); }
    static QString releaseNotesName() { return QStringLiteral("评标软件更新说明.txt"); }
    static QString helpName() { return QStringLiteral("帮助.html"); }

    // Writes every missing file into root; backgroundName is the picture the settings name.
    static void restoreMissing(const QString& root, const QString& backgroundName);

    // Lines of a text file of the program folder: UTF-8, or the Chinese Windows code page when the
    // file is not valid UTF-8. Empty when the file cannot be read.
    static QStringList readLines(const QString& path, bool* ok = nullptr);
};

} // namespace bidreview::ui
