/*
 * Copies report templates embedded as Qt resources into the home's report folder.
 * DefaultReportTemplateNames lists the embedded .html files. WriteDefaultReportTemplates fills in
 * only those the home lacks, and RestoreDefaultReportTemplate overwrites one on request. Every
 * copy goes through WriteFrom, which reads the whole resource and hands it to the atomic writer.
 */
#include "core/ReportTemplateFiles.h"

#include "core/AtomicFile.h"
#include "core/FileError.h"
#include "core/HomeFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace bidreview::core {

namespace {

const QString kBuiltInFolder = QStringLiteral(":/engine/reports");

QString BuiltInPath(const QString& fileName)
{
    return kBuiltInFolder + QLatin1Char('/') + fileName;
}

// Through the atomic writer, so a template is either the old one or the new one, never half of each.
void WriteFrom(const QString& resource, const QString& path)
{
    QFile source(resource);
    if (!source.open(QIODevice::ReadOnly) || !QDir().mkpath(QFileInfo(path).absolutePath()))
        ThrowCannotWrite(path, source.errorString());
    WriteFileAtomically(path, source.readAll());
}

bool TryWriteFrom(const QString& resource, const QString& path)
{
    try {
        WriteFrom(resource, path);
        return true;
    } catch (const FileError&) {
        return false;
    }
}

} // namespace

QStringList DefaultReportTemplateNames()
{
    QStringList names;
    // Without a subdirectory flag, only templates directly in the resource folder are listed; the
    // sort makes the order independent of the iterator's.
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
        // An existing file is kept whatever its content. TryWriteFrom is placed before `&&
        // written`, so after one failure the remaining templates are still tried, and the single
        // failure is enough to return false.
        if (!QFile::exists(path))
            written = TryWriteFrom(BuiltInPath(name), path) && written;
    }
    return written;
}

void RestoreDefaultReportTemplate(const HomeFolder& home, const QString& fileName)
{
    const QString path = ReportTemplatePath(home, fileName);
    // This is checked first, so an unknown name throws before anything in the home is touched; a
    // known name replaces the user's file unconditionally.
    if (!QFile::exists(BuiltInPath(fileName)))
        throw FileError(QStringLiteral("没有内置的报表模板：") + fileName, path);
    WriteFrom(BuiltInPath(fileName), path);
}

} // namespace bidreview::core
