#include "CliRunner.h"

#include "CliContext.h"
#include "CommandHelp.h"
#include "core/DamagedUserFiles.h"
#include "core/EngineError.h"
#include "core/ProgramFile.h"
#include "store/DecisionRecord.h"

#include <exception>

namespace bidreview::cli {

namespace {

// Before any command reads them, a damaged settings or layout file is put aside for a fresh default;
// the user learns of it here, once, one line a file.
void ReplaceDamagedFiles(const core::HomeFolder& home, QTextStream& err)
{
    for (const core::ReplacedFile& file : core::ReplaceDamagedUserFiles(home))
        err << "warning: " << core::ReplacedFileNotice(file) << "\n";
    err.flush();
}

// The command after its options were checked; every failure becomes a message and an exit code.
int RunCommand(const CommandInfo& command, CliContext context)
{
    try {
        ParseCommandArguments(command, context);
        ReplaceDamagedFiles(context.home, context.err);
        return command.function(context);
    } catch (const UsageError& e) {
        context.err << e.message << "\n";
        return 2;
    } catch (const core::EngineError& e) {
        context.err << "error: " << e.message() << "\n";
        return 1;
    } catch (const std::exception& e) {
        context.err << "error: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
}

} // namespace

int RunCommandLine(QStringList args, QTextStream& out, QTextStream& err)
{
    core::HomeFolder home = core::HomeFolder::fromArguments(args);
    if (args.value(0) == QLatin1String("--version")) {
        out << "bidreview-cli " << core::ProgramVersionText() << "\n";
        return 0;
    }
    if (args.isEmpty() || args.first() == QLatin1String("--help") ||
        (args.first() == QLatin1String("help") && args.size() == 1)) {
        (args.isEmpty() ? err : out) << GeneralHelpText();
        return args.isEmpty() ? 2 : 0;
    }
    const bool help = args.first() == QLatin1String("help");
    if (help)
        args.removeFirst();
    const QString name = args.takeFirst();
    const CommandInfo* command = FindCommand(name);
    if (!command) {
        err << "unknown command: " << name << "\n" << GeneralHelpText();
        return 2;
    }
    if (help || AsksForHelp(args)) {
        out << CommandHelpText(*command);
        return 0;
    }
    store::SetDefaultDecisionUser(store::CommandLineUser());
    return RunCommand(*command, CliContext{home, args, out, err, {}});
}

} // namespace bidreview::cli
