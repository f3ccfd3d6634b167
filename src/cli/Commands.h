#pragma once

#include <QString>
#include <vector>

namespace bidreview::cli {

struct CliContext;
using CommandFunction = int (*)(CliContext&);

struct CommandInfo
{
    const char* name;
    CommandFunction function;
    const char* usage; // one line, shown by --help
};

// Every command of bidreview-cli; add a line to the table in Commands.cpp for a new one.
const std::vector<CommandInfo>& allCommands();
// The command of that name, or nullptr.
CommandFunction findCommand(const QString& name);

int commandInit(CliContext& context);
int commandQuery(CliContext& context);

} // namespace bidreview::cli
