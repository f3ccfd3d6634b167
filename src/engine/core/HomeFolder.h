#pragma once

#include <QString>
#include <QStringList>

namespace bidreview::core {

// Where the program keeps its own files: databases, evaluation projects, settings, layouts, reports.
// --home DIR or the environment variable BIDREVIEW_HOME choose it; otherwise InstallLayout's default
// (the executable's folder in a build tree, the user's data folder once installed).
class HomeFolder final
{
  public:
    explicit HomeFolder(QString root);

    // Picks the home from the command line (--home DIR or --home=DIR), then BIDREVIEW_HOME,
    // then InstallLayout's default. Removes the option from args.
    static HomeFolder fromArguments(QStringList& args);

    QString root() const { return m_root; }
    QString databaseFolder() const;
    QString registryPath() const;       // database/manage.mdb
    QString templatePath() const;       // database/mb.mdb
    QString projectsFolder() const;     // 评标工程/
    QString settingsPath() const;       // 系统设置.ini
    QString gridLayoutPath() const;     // GridInfo.xml
    QString reportFolder() const;       // report/
    QString demoBidFilesFolder() const; // 示例投标文件/, the bid files of the demonstration project
    QString filePath(const QString& relative) const;

  private:
    QString m_root;
};

} // namespace bidreview::core
