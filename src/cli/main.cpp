#include "CliRunner.h"
#include "core/SheetReadCommand.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

QtMessageHandler g_defaultHandler = nullptr;

// Without a desktop session the GUI platform warns of a missing runtime folder it never uses; a script
// reading stderr should see only what the command says.
void QuietMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    if (g_defaultHandler)
        g_defaultHandler(type, context, message);
}

// Only printing (the report command, a --pdf export, the archive's tables) lays out text, which needs
// fonts and so a GUI application; every other command starts without loading a platform.
bool NeedsGui(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "report") == 0 || std::strcmp(argv[i], "--pdf") == 0 ||
            std::strcmp(argv[i], "archive") == 0)
            return true;
    return false;
}

std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv)
{
    if (!NeedsGui(argc, argv))
        return std::make_unique<QCoreApplication>(argc, argv);
    // The command line never opens a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char** argv)
{
    // The process that reads a bidder list for the command's own process needs no application object.
    if (const std::optional<int> code = bidreview::core::RunSheetReadCommand(argc, argv))
        return *code;
    g_defaultHandler = qInstallMessageHandler(QuietMessageHandler);
    const std::unique_ptr<QCoreApplication> app = MakeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("bidreview-cli"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const int code = bidreview::cli::RunCommandLine(args, out, err);
    out.flush();
    err.flush();
    return code;
}
