#include "CommandHelp.h"

#include "CliContext.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <algorithm>

namespace bidreview::cli {

namespace {

QString UsageLine(const CommandInfo& command)
{
    return QStringLiteral("usage: bidreview-cli [--home DIR] ") + QString::fromUtf8(command.usage);
}

QString OptionSyntax(const OptionInfo& option)
{
    QString text = QStringLiteral("--") + QLatin1String(option.name);
    if (option.value)
        text += QLatin1Char(' ') + QString::fromUtf8(option.value);
    return text;
}

QString OptionLines(const CommandInfo& command)
{
    qsizetype width = 0;
    for (const OptionInfo& option : command.options)
        width = std::max(width, OptionSyntax(option).size());
    QString text = QStringLiteral("options:\n");
    for (const OptionInfo& option : command.options)
        text += QStringLiteral("  ") + OptionSyntax(option).leftJustified(width + 2) +
                QString::fromUtf8(option.help) + QLatin1Char('\n');
    return text;
}

// The commands have only long options: "-5", "-inf" or "-0.3*2" is a value, not an option.
bool LooksLikeOption(const QString& argument)
{
    static const QRegularExpression option(QStringLiteral("^--[A-Za-z]"));
    return option.match(argument).hasMatch();
}

QStringList ParserArguments(const CommandInfo& command, const QStringList& args)
{
    QStringList arguments{QString::fromUtf8(command.name)};
    bool optionsEnded = false;
    for (const QString& argument : args) {
        optionsEnded = optionsEnded || argument == QLatin1String("--");
        arguments << (optionsEnded || LooksLikeOption(argument) ? argument : QStringLiteral("_"));
    }
    return arguments;
}

} // namespace

QString GeneralHelpText()
{
    QString text =
        QStringLiteral("usage: bidreview-cli [--home DIR] COMMAND ...\n"
                       "       bidreview-cli COMMAND --help | help COMMAND   that command's options "
                       "and an example\ncommands:\n");
    for (const CommandInfo* command : AllCommands())
        text += QStringLiteral("  ") + QString::fromUtf8(command->usage) + QLatin1Char('\n');
    return text;
}

QString CommandHelpText(const CommandInfo& command)
{
    QString text = UsageLine(command) + QLatin1Char('\n');
    if (!command.options.empty())
        text += OptionLines(command);
    if (command.example)
        text += QStringLiteral("example:\n  ") + QString::fromUtf8(command.example) + QLatin1Char('\n');
    return text;
}

bool AsksForHelp(const QStringList& args)
{
    const qsizetype end = args.indexOf(QStringLiteral("--"));
    return args.mid(0, end < 0 ? args.size() : end).contains(QStringLiteral("--help"));
}

void CheckCommandOptions(const CommandInfo& command, const QStringList& args)
{
    QCommandLineParser parser;
    for (const OptionInfo& option : command.options)
        parser.addOption(QCommandLineOption(QString::fromUtf8(option.name), QString(),
                                            option.value ? QString::fromUtf8(option.value) : QString()));
    // A missing value is left to the command, which names the option and shows its usage.
    if (parser.parse(ParserArguments(command, args)) || parser.unknownOptionNames().isEmpty())
        return;
    throw UsageError{QStringLiteral("unknown option ") + QStringLiteral("--") +
                     parser.unknownOptionNames().first() + QStringLiteral(" for ") +
                     QString::fromUtf8(command.name) + QLatin1Char('\n') + UsageLine(command) +
                     QStringLiteral("\n(bidreview-cli help ") + QString::fromUtf8(command.name) +
                     QStringLiteral(" shows its options)")};
}

} // namespace bidreview::cli
