/*
 * Registers one control-price file as a control project and makes it the project's control price.
 * The word "import-folder" instead hands the remaining arguments to ControlImportFolder. The add
 * form needs exactly "add GCID NAME FILE". A failed registration prints its failure and exits with
 * 1, leaving the control price id unchanged.
 */
#include "CliContext.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "ProjectSession.h"
#include "registration/ControlProject.h"

namespace bidreview::cli {

namespace {

const QString kUsage = QStringLiteral("usage: bidreview-cli [--home DIR] control add GCID NAME FILE");

} // namespace

int CommandControl(CliContext& context)
{
    const QStringList& args = context.args;
    // This check comes before the four-argument check, so "import-folder" takes its own argument
    // count. The --keep options are read there from context.options.
    if (!args.isEmpty() && args.first() == QLatin1String("import-folder"))
        return ControlImportFolder(context, args.mid(1));
    if (args.size() != 4 || args.first() != QLatin1String("add"))
        throw UsageError{kUsage};
    CliPrompter prompter(context.err);
    ProjectSession session(context, args.at(1), prompter);
    const registration::ControlProjectResult result = registration::AddControlProject(
        session.db(), args.at(2), args.at(3), session.importOptions().import, prompter);
    if (!result.ok()) {
        context.err << "error: " << result.failure << "\n";
        return 1;
    }
    session.data().setControlPriceId(result.controlId);
    context.out << result.projectId << "\n";
    return 0;
}

const CommandInfo& ControlCommand()
{
    static const CommandInfo info{
        "control",
        CommandControl,
        "control add GCID NAME FILE | import-folder GCID [--keep-control] [--keep-bidders]",
        {{"keep-control", nullptr, "import-folder: keep the control-price projects already there"},
         {"keep-bidders", nullptr, "import-folder: keep the bidders already registered"}},
        "bidreview-cli control add 1 主体工程 招标控制价.xml"};
    return info;
}

} // namespace bidreview::cli
