#pragma once

#include <QString>

namespace bidreview::cli {

struct CliContext;
using CommandFunction = int (*)(CliContext&);

// The command of that name, or nullptr.
CommandFunction findCommand(const QString& name);

int commandInit(CliContext& context);
int commandQuery(CliContext& context);

} // namespace bidreview::cli
