/*
 * Imports the control-price XML files from the project's batch import folders, whose locations
 * come from the project's evaluation parameters. Existing control projects and bidders are deleted
 * unless --keep-control or --keep-bidders is set. The command exits with 1 when the import did not
 * start or when any file failed. Failures go to the error stream after the imported projects are
 * listed.
 */
#include "CliContext.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "ProjectSession.h"
#include "registration/ControlBatchImport.h"
#include "registration/ControlProject.h"

namespace bidreview::cli {

namespace {

const QString kUsage = QStringLiteral(
    "usage: bidreview-cli [--home DIR] control import-folder GCID [--keep-control] [--keep-bidders]\n"
    "  imports every XML file of the tenderee folder of the project's batch import folders");

} // namespace

int ControlImportFolder(CliContext& context, QStringList args)
{
    registration::ControlBatchOptions options;
    options.deleteControlProjects = !context.options.isSet("keep-control");
    options.deleteBidders = !context.options.isSet("keep-bidders");
    if (args.size() != 1)
        throw UsageError{kUsage};
    CliPrompter prompter(context.err);
    ProjectSession session(context, args.first(), prompter);
    const auto folders = registration::BatchImportFolders::fromParameters(session.data().parameters());
    const registration::ControlBatchResult result = registration::ImportControlPriceFiles(
        session.db(), folders, options, session.importOptions().import, prompter);
    // When the import did not start, the control price id is left as it was.
    if (!result.started)
        return 1;
    session.data().setControlPriceId(result.controlId);
    // Lists only the projects this run created, by id and name, in the order ControlProjects
    // returns them.
    for (const registration::ControlProjectRow& project : registration::ControlProjects(session.db()))
        if (result.projects.contains(project.id))
            context.out << project.id << '\t' << project.name << "\n";
    for (const QString& failure : result.failures)
        context.err << "error: " << failure << "\n";
    return result.failures.isEmpty() ? 0 : 1;
}

} // namespace bidreview::cli
