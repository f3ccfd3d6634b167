#include "core/ReportTemplateFiles.h"

#include "core/FileError.h"
#include "core/HomeFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>

namespace bidreview::core {

namespace {

const QString kBuiltInFolder = QStringLiteral(":/engine/reports");

QString BuiltInPath(const QString& fileName)
{
    return kBuiltInFolder + QLatin1Char('/') + fileName;
}

// Through a temporary file, so a template is either the old one or the new one, never half of each.
bool WriteFrom(const QString& resource, const QString& path)
{
    QFile source(resource);
    if (!source.open(QIODevice::ReadOnly) || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile target(path);
    return target.open(QIODevice::WriteOnly) && target.write(source.readAll()) >= 0 && target.commit();
}

} // namespace

QStringList DefaultReportTemplateNames()
{
    QStringList names;
    for (QDirIterator it(kBuiltInFolder, {QStringLiteral("*.html")}); it.hasNext();) {
        it.next();
        names << it.fileName();
    }
    names.sort();
    return names;
}

QString ReportTemplatePath(const HomeFolder& home, const QString& fileName)
{
    return QDir(home.reportFolder()).filePath(fileName);
}

bool WriteDefaultReportTemplates(const HomeFolder& home)
{
    bool written = true;
    for (const QString& name : DefaultReportTemplateNames()) {
        const QString path = ReportTemplatePath(home, name);
        if (!QFile::exists(path))
            written = WriteFrom(BuiltInPath(name), path) && written;
    }
    return written;
}

void RestoreDefaultReportTemplate(const HomeFolder& home, const QString& fileName)
{
    const QString path = ReportTemplatePath(home, fileName);
    if (!QFile::exists(BuiltInPath(fileName)))
        throw FileError(QStringLiteral("没有内置的报表模板：") + fileName, path);
    if (!WriteFrom(BuiltInPath(fileName), path))
        throw FileError(QStringLiteral("无法写入文件：") + QDir::toNativeSeparators(path), path);
}

} // namespace bidreview::core
