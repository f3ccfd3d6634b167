#pragma once

#include "Commands.h"

#include <QStringList>

namespace bidreview::cli {

// "usage: ..." with every command's usage line, as the general help prints it.
QString GeneralHelpText();

// One command's usage line, its options and an example, as "COMMAND --help" and "help COMMAND" print it.
QString CommandHelpText(const CommandInfo& command);

// Whether the command's arguments ask for its help ("--help" before any "--").
bool AsksForHelp(const QStringList& args);

// Checks the arguments against the command's options with QCommandLineParser; an option the command does
// not have is wrong usage naming it and the command: "unknown option --xyz for review".
void CheckCommandOptions(const CommandInfo& command, const QStringList& args);

} // namespace bidreview::cli
