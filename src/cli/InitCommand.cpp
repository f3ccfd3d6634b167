/*
 * Implements the init command. It sets up the home folder through InitializeHome, prints the home
 * root with native separators and exits with status 0.
 */
#include "CliContext.h"
#include "Commands.h"
#include "store/HomeSetup.h"

#include <QDir>

namespace bidreview::cli {

int CommandInit(CliContext& context)
{
    store::InitializeHome(context.home);
    context.out << QDir::toNativeSeparators(context.home.root()) << "\n";
    return 0;
}

const CommandInfo& InitCommand()
{
    static const CommandInfo info{
        "init",
        CommandInit,
        "init                          create the home folder, registry and template database",
        {},
        "bidreview-cli --home ~/评标 init"};
    return info;
}

} // namespace bidreview::cli
