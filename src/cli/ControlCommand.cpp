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

} // namespace bidreview::cli
