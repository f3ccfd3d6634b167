/*
 * Resolves the program's home folder once, to an absolute cleaned path, and derives each fixed
 * file and folder under it by appending a relative path.
 */
#include "core/HomeFolder.h"

#include "core/InstallLayout.h"

#include <QDir>

namespace bidreview::core {

// A relative root is made absolute against the current working directory, so later changes of that
// directory do not move the home.
HomeFolder::HomeFolder(QString root) : m_root(QDir::cleanPath(QDir(root).absolutePath())) {}

HomeFolder HomeFolder::fromArguments(QStringList& args)
{
    QString chosen;
    for (int i = 0; i < args.size(); ++i) {
        const QString arg = args.at(i);
        if (arg == QLatin1String("--home") && i + 1 < args.size()) {
            chosen = args.at(i + 1);
            // Both the option and its value are removed so the remaining arguments can be parsed
            // further. Only the first occurrence is used, and a --home at the end with no value
            // after it is left in place.
            args.remove(i, 2);
            break;
        }
        if (arg.startsWith(QLatin1String("--home="))) {
            chosen = arg.mid(7);
            args.remove(i);
            break;
        }
    }
    if (chosen.isEmpty())
        chosen = qEnvironmentVariable("BIDREVIEW_HOME");
    if (chosen.isEmpty())
        chosen = InstallLayout::current().defaultHome();
    return HomeFolder(chosen);
}

QString HomeFolder::filePath(const QString& relative) const
{
    return m_root + QLatin1Char('/') + relative;
}

QString HomeFolder::databaseFolder() const
{
    return filePath(QStringLiteral("database"));
}

QString HomeFolder::registryPath() const
{
    return filePath(QStringLiteral("database/manage.mdb"));
}

QString HomeFolder::templatePath() const
{
    return filePath(QStringLiteral("database/mb.mdb"));
}

QString HomeFolder::projectsFolder() const
{
    return filePath(QStringLiteral("评标工程"));
}

QString HomeFolder::settingsPath() const
{
    return filePath(QStringLiteral("系统设置.ini"));
}

QString HomeFolder::gridLayoutPath() const
{
    return filePath(QStringLiteral("GridInfo.xml"));
}

QString HomeFolder::reportFolder() const
{
    return filePath(QStringLiteral("report"));
}

QString HomeFolder::demoBidFilesFolder() const
{
    return filePath(QStringLiteral("示例投标文件"));
}

} // namespace bidreview::core
