/*
 * Gives the program's folder, file times cut to the second, and version texts built from
 * compile-time macros.
 */
#include "core/ProgramFile.h"

#include "core/FileError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#ifndef BIDREVIEW_VERSION
// Used when the build defines no version; with no build number either, ProgramVersionText reads
// "0.0".
#define BIDREVIEW_VERSION "0.0.0"
#endif
#ifndef BIDREVIEW_BUILD_NUMBER
#define BIDREVIEW_BUILD_NUMBER 0
#endif

namespace bidreview::core {

QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath() + u'/';
}

QDateTime ProgramFileTime()
{
    return FileWriteTime(QCoreApplication::applicationFilePath());
}

QDateTime FileWriteTime(const QString& path)
{
    const QFileInfo info(path);
    const QDateTime written = info.exists() ? info.lastModified() : QDateTime();
    // A missing file, or one without a readable time, throws FileError carrying the path.
    if (!written.isValid())
        throw FileError(QStringLiteral("无法读取文件时间：%1").arg(path), path);
    // Whole seconds, as the time is shown and compared to the second.
    const QDateTime local = written.toLocalTime();
    const QTime time = local.time();
    // Milliseconds are dropped: 10:15:30.750 becomes 10:15:30.
    return QDateTime(local.date(), QTime(time.hour(), time.minute(), time.second()));
}

QString FileVersionText(int major, int minor, int release, int build)
{
    QString text = QString::number(major) + u'.' + QString::number(minor);
    if (release != 0)
        text += u'.' + QString::number(release);
    if (build != 0)
        text = QStringLiteral("Ver ") + text + QStringLiteral(" Build ") + QString::number(build);
    return text;
}

QString ProgramVersionText()
{
    const QStringList parts = QStringLiteral(BIDREVIEW_VERSION).split(u'.');
    // Missing parts and parts that are not numbers read as 0, so a version of "2.1" with build 0
    // gives "2.1".
    auto part = [&parts](int index) { return index < parts.size() ? parts.at(index).toInt() : 0; };
    return FileVersionText(part(0), part(1), part(2), BIDREVIEW_BUILD_NUMBER);
}

} // namespace bidreview::core
