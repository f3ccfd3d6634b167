#include "CliContext.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "ProjectSession.h"
#include "core/EngineError.h"
#include "core/SysConfig.h"
#include "reportrender/ReportBuilder.h"
#include "reportrender/ReportExport.h"
#include "reports/EvaluationArchive.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportDataset.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace bidreview::cli {

namespace {

const QString kUsage =
    QStringLiteral("usage: bidreview-cli [--home DIR] archive GCID FILE.zip | archive verify FILE.zip");

QByteArray ReadWritten(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw core::EngineError(QStringLiteral("无法读取：") + QDir::toNativeSeparators(path));
    return file.readAll();
}

// Every review table printed as PDF, as "报表打印" prints them, for the archive.
QList<core::ZipMember> PrintedTables(CliContext& context, ProjectSession& session, core::Prompter& prompter)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        throw core::EngineError(QStringLiteral("无法创建临时文件夹：") + dir.errorString());
    const reports::ReportContext report =
        reports::ReportContextOf(session.data(), core::SysConfig(context.home.settingsPath()));
    QList<core::ZipMember> members;
    for (const reports::ReportInfo& info : reports::ReportCatalog()) {
        const QString name = reports::ReportFileBaseName(info) + QStringLiteral(".pdf");
        const auto document =
            reportrender::BuildReport(session.db(), report, context.home, info.number, &prompter);
        reportrender::WritePdf(*document, dir.filePath(name));
        members.append({QStringLiteral("reports/") + name, ReadWritten(dir.filePath(name))});
    }
    return members;
}

int Verify(CliContext& context, const QStringList& args)
{
    if (args.size() != 1)
        throw UsageError{kUsage};
    const reports::ArchiveCheck check = reports::VerifyEvaluationArchive(args.first());
    if (!check.intact) {
        context.out << "broken\t" << check.problem << "\n";
        return 1;
    }
    context.out << "ok " << check.members << " members " << check.entries << " entries " << check.finalHash
                << "\n";
    return 0;
}

} // namespace

// The sealed archive of an evaluation, or the check of one.
int CommandArchive(CliContext& context)
{
    const QStringList& args = context.args;
    if (!args.isEmpty() && args.first() == QLatin1String("verify"))
        return Verify(context, args.mid(1));
    if (args.size() != 2)
        throw UsageError{kUsage};
    CliPrompter prompter(context.err);
    ProjectSession session(context, args.first(), prompter);
    const QList<core::ZipMember> tables = PrintedTables(context, session, prompter);
    reports::WriteEvaluationArchive(session.db(), {session.data().projectId(), session.data().projectName()},
                                    tables, args.at(1));
    context.out << QDir::toNativeSeparators(args.at(1)) << "\n";
    return 0;
}

const CommandInfo& ArchiveCommand()
{
    static const CommandInfo info{
        "archive",
        CommandArchive,
        "archive GCID FILE.zip | verify FILE.zip  the sealed archive of an evaluation "
        "(database, tables, record, manifest), or the check of one",
        {},
        "bidreview-cli archive 1 评标归档.zip"};
    return info;
}

} // namespace bidreview::cli
