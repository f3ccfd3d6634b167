/*
 * Runs the command line's archive command. With "verify FILE.zip" it checks an existing archive
 * and prints its member and entry counts and final hash, or "broken" with the problem and exit
 * code 1. Otherwise it opens the project GCID in a session, builds its report context from the
 * home's settings, writes the sealed archive to FILE.zip and prints that path.
 */
#include "CliContext.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "ProjectSession.h"
#include "core/SysConfig.h"
#include "reportrender/EvaluationArchiving.h"
#include "reports/EvaluationArchive.h"
#include "reports/ReportDataset.h"

#include <QDir>

namespace bidreview::cli {

namespace {

const QString kUsage =
    QStringLiteral("usage: bidreview-cli [--home DIR] archive GCID FILE.zip | archive verify FILE.zip");

// Gets the words after "verify": exactly one path, or a usage error.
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
    // Tested before the count of two, since "verify X" would otherwise be taken as a GCID and a
    // file.
    if (!args.isEmpty() && args.first() == QLatin1String("verify"))
        return Verify(context, args.mid(1));
    if (args.size() != 2)
        throw UsageError{kUsage};
    CliPrompter prompter(context.err);
    ProjectSession session(context, args.first(), prompter);
    const reports::ReportContext report =
        reports::ReportContextOf(session.data(), core::SysConfig(context.home.settingsPath()));
    reportrender::ArchiveEvaluation(session.db(), report, context.home,
                                    {session.data().projectId(), session.data().projectName()}, args.at(1),
                                    &prompter);
    context.out << QDir::toNativeSeparators(args.at(1)) << "\n";
    return 0;
}

// The static is built on the first call and the same entry is returned after that.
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
