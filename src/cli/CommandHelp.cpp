/*
 * Builds the help texts and parses each command's options from its CommandInfo.
 * ParseCommandArguments first rejects a value option left last without a value. It then hides
 * dash-leading non-option arguments from QCommandLineParser by swapping each for a token recorded
 * in a map. After parsing, it swaps the tokens back. It replaces context.args with the positional
 * arguments and stores each option that is set, using an empty value for a flag. AsksForHelp and
 * OptionMissingItsValue ignore everything after "--".
 */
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
    // The widest option syntax sets the column of the help texts. For example, "--save FILE" (11
    // characters) pads every syntax to 13.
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
    // Two dashes followed by a letter; "--" alone and "--5" do not match.
    static const QRegularExpression option(QStringLiteral("^--[A-Za-z]"));
    return option.match(argument).hasMatch();
}

// QCommandLineParser reads "-5" as short options: such arguments go in as stand-ins and come back after.
QStringList ParserArguments(const CommandInfo& command, const QStringList& args,
                            QHash<QString, QString>& stand)
{
    // The parser treats the first element as the program name, so the command name fills that
    // place.
    QStringList arguments{QString::fromUtf8(command.name)};
    bool optionsEnded = false;
    for (const QString& argument : args) {
        const bool option = !optionsEnded && LooksLikeOption(argument);
        optionsEnded = optionsEnded || argument == QLatin1String("--");
        // Options, "--" and arguments without a leading dash pass unchanged. Any other
        // dash-leading argument, including one after "--", is swapped for a token.
        if (option || argument == QLatin1String("--") || !argument.startsWith(QLatin1Char('-'))) {
            arguments << argument;
            continue;
        }
        // The token starts with a control character followed by the map's size, so each token is
        // distinct and cannot clash with typed text.
        const QString standIn = QStringLiteral("\x01%1").arg(stand.size());
        stand.insert(standIn, argument);
        arguments << standIn;
    }
    return arguments;
}

// A value option given last has nothing to take (the parser takes whatever follows, dashes and all).
const OptionInfo* OptionMissingItsValue(const CommandInfo& command, const QStringList& args)
{
    const qsizetype end = args.indexOf(QStringLiteral("--"));
    // The last argument before "--" is checked, or the last of all when there is none. For
    // example, "list-files 1 --save" stops at "--save".
    const QString last = end < 0 ? args.value(args.size() - 1) : args.value(end - 1);
    for (const OptionInfo& option : command.options)
        if (option.value && last == QStringLiteral("--") + QLatin1String(option.name))
            return &option;
    return nullptr;
}

QString ErrorEnd(const CommandInfo& command)
{
    // Appended to every parse error so that the user sees the usage line and how to get the
    // options.
    return QLatin1Char('\n') + UsageLine(command) + QStringLiteral("\n(bidreview-cli help ") +
           QString::fromUtf8(command.name) + QStringLiteral(" shows its options)");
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
    // Only arguments before "--" count, so "--help" after it stays a positional argument.
    return args.mid(0, end < 0 ? args.size() : end).contains(QStringLiteral("--help"));
}

void ParseCommandArguments(const CommandInfo& command, CliContext& context)
{
    QCommandLineParser parser;
    for (const OptionInfo& option : command.options)
        parser.addOption(QCommandLineOption(QString::fromUtf8(option.name), QString(),
                                            option.value ? QString::fromUtf8(option.value) : QString()));
    // Checked before parsing because the parser would otherwise fail on it with its own, less
    // specific message.
    if (const OptionInfo* option = OptionMissingItsValue(command, context.args))
        throw UsageError{QStringLiteral("--") + QLatin1String(option->name) +
                         QStringLiteral(" needs a value") + ErrorEnd(command)};
    QHash<QString, QString> stand;
    if (!parser.parse(ParserArguments(command, context.args, stand))) {
        // An unknown option gets a message naming the command. Any other parser error keeps the
        // parser's own text.
        const QString unknown = parser.unknownOptionNames().value(0);
        throw UsageError{(unknown.isEmpty() ? parser.errorText()
                                            : QStringLiteral("unknown option --") + unknown +
                                                  QStringLiteral(" for ") + QString::fromUtf8(command.name)) +
                         ErrorEnd(command)};
    }
    // Tokens map back to the typed text, and any other text passes through unchanged.
    const auto restore = [&](const QString& text) { return stand.value(text, text); };
    QStringList positional;
    for (const QString& argument : parser.positionalArguments())
        positional << restore(argument);
    context.args = positional;
    for (const OptionInfo& option : command.options) {
        const QString name = QString::fromUtf8(option.name);
        // A flag is stored with an empty value. For a value option given twice, only the last
        // value is kept, restored from its token if it had one.
        if (parser.isSet(name))
            context.options.set(name, option.value ? restore(parser.values(name).constLast()) : QString());
    }
}

} // namespace bidreview::cli
