/*
 * Prints every report in reports::ReportCatalog to PDF in a temporary folder, reads each file back
 * into memory as a zip member under "reports/", and passes the members to
 * reports::WriteEvaluationArchive. All PDFs are built before the archive is written, so a report
 * that throws stops the action before WriteEvaluationArchive is called.
 */
#include "reportrender/EvaluationArchiving.h"

#include "core/EngineError.h"
#include "core/ZipArchive.h"
#include "reportrender/ReportBuilder.h"
#include "reportrender/ReportExport.h"
#include "reports/EvaluationArchive.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportDataset.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace bidreview::reportrender {

namespace {

QByteArray ReadWritten(const QString& path)
{
    QFile file(path);
    // A PDF that cannot be read back raises core::EngineError naming its native path.
    if (!file.open(QIODevice::ReadOnly))
        throw core::EngineError(QStringLiteral("无法读取：") + QDir::toNativeSeparators(path));
    return file.readAll();
}

// Every review table printed as PDF, for the archive.
QList<core::ZipMember> PrintedTables(store::Database& db, const reports::ReportContext& context,
                                     const core::HomeFolder& home, core::Prompter* progress)
{
    // The folder and its PDFs are removed when dir goes out of scope, after their bytes have been
    // copied into members.
    QTemporaryDir dir;
    if (!dir.isValid())
        throw core::EngineError(QStringLiteral("无法创建临时文件夹：") + dir.errorString());
    QList<core::ZipMember> members;
    for (const reports::ReportInfo& info : reports::ReportCatalog()) {
        const QString name = reports::ReportFileBaseName(info) + QStringLiteral(".pdf");
        const auto document = BuildReport(db, context, home, info.number, progress);
        WritePdf(*document, dir.filePath(name));
        members.append({QStringLiteral("reports/") + name, ReadWritten(dir.filePath(name))});
    }
    return members;
}

} // namespace

void ArchiveEvaluation(store::Database& db, const reports::ReportContext& context,
                       const core::HomeFolder& home, const reports::ArchivedProject& project,
                       const QString& path, core::Prompter* progress)
{
    reports::WriteEvaluationArchive(db, project, PrintedTables(db, context, home, progress), path);
}

} // namespace bidreview::reportrender
