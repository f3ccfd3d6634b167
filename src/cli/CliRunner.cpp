#include "CliRunner.h"

#include "CliContext.h"
#include "Commands.h"
#include "core/DamagedUserFiles.h"
#include "core/EngineError.h"
#include "core/ProgramFile.h"

#include <exception>

namespace bidreview::cli {

namespace {

QString UsageText()
{
    QString text = QStringLiteral("usage: bidreview-cli [--home DIR] COMMAND ...\ncommands:\n");
    for (const CommandInfo& command : AllCommands())
        text += QStringLiteral("  ") + QString::fromUtf8(command.usage) + QLatin1Char('\n');
    return text;
}

// Before any command reads them, a damaged settings or layout file is put aside for a fresh default;
// the user learns of it here, once, one line a file.
void ReplaceDamagedFiles(const core::HomeFolder& home, QTextStream& err)
{
    for (const core::ReplacedFile& file : core::ReplaceDamagedUserFiles(home))
        err << "warning: " << core::ReplacedFileNotice(file) << "\n";
    err.flush();
}

} // namespace

int RunCommandLine(QStringList args, QTextStream& out, QTextStream& err)
{
    core::HomeFolder home = core::HomeFolder::fromArguments(args);
    if (args.value(0) == QLatin1String("--version")) {
        out << "bidreview-cli " << core::ProgramVersionText() << "\n";
        return 0;
    }
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("help")) {
        (args.isEmpty() ? err : out) << UsageText();
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    const CommandFunction command = FindCommand(name);
    if (!command) {
        err << "unknown command: " << name << "\n" << UsageText();
        return 2;
    }
    ReplaceDamagedFiles(home, err);
    CliContext context{home, args, out, err};
    try {
        return command(context);
    } catch (const UsageError& e) {
        err << e.message << "\n";
        return 2;
    } catch (const core::EngineError& e) {
        err << "error: " << e.message() << "\n";
        return 1;
    } catch (const std::exception& e) {
        err << "error: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
}

} // namespace bidreview::cli
