#include "CliRunner.h"

#include <QGuiApplication>
#include <cstdio>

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

} // namespace

int main(int argc, char** argv)
{
    // Reports are laid out with fonts, which need a GUI application; the command line never opens a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_defaultHandler = qInstallMessageHandler(QuietMessageHandler);
    QGuiApplication app(argc, argv);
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
