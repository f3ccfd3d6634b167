#include "core/InstallLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace bidreview::core {

namespace {

QString ExistingFolder(const QString& path)
{
    return QFileInfo(path).isDir() ? QDir::cleanPath(path) : QString();
}

QString SharedDataFolder(const QString& programFolder)
{
    const QDir dir(programFolder);
    if (dir.dirName() != QLatin1String("bin"))
        return {};
    return ExistingFolder(dir.absoluteFilePath(QStringLiteral("../share/bidreview")));
}

} // namespace

InstallLayout InstallLayout::current()
{
    return InstallLayout(QCoreApplication::applicationDirPath());
}

InstallLayout::InstallLayout(const QString& programFolder)
    : m_programFolder(QDir::cleanPath(QDir(programFolder).absolutePath())),
      m_dataFolder(SharedDataFolder(m_programFolder))
{
}

QString InstallLayout::defaultHome() const
{
    if (!installed())
        return m_programFolder;
    // The generic folder (~/.local/share on Linux) with our own name, whatever the application's
    // organisation name: the command line and the desktop program must share one home.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/BidReview");
}

QString InstallLayout::guideFolder() const
{
    if (installed())
        return ExistingFolder(m_dataFolder + QStringLiteral("/guide"));
#ifdef BIDREVIEW_SOURCE_GUIDE
    return ExistingFolder(QStringLiteral(BIDREVIEW_SOURCE_GUIDE));
#else
    return {};
#endif
}

} // namespace bidreview::core
