#pragma once

#include "CliContext.h"
#include "Commands.h"

#include <QStringList>

namespace bidreview::cli {

// "usage: ..." with every command's usage line, as the general help prints it.
QString GeneralHelpText();

// One command's usage line, its options and an example, as "COMMAND --help" and "help COMMAND" print it.
QString CommandHelpText(const CommandInfo& command);

// Whether the command's arguments ask for its help ("--help" before any "--").
bool AsksForHelp(const QStringList& args);

// Reads the command's arguments with QCommandLineParser against the options it declares: context.args
// keeps the other arguments in order, context.options the options. An option the command does not have
// is wrong usage naming it and the command ("unknown option --xyz for review"), so is an option without
// its value ("--mode needs a value"). "--" ends the options.
void ParseCommandArguments(const CommandInfo& command, CliContext& context);

} // namespace bidreview::cli
