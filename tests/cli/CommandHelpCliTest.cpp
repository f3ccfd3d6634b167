/*
 * Runs help requests and malformed options through RunCliIn, each in a fresh temporary home, and
 * checks the exit code and the text shown. kHelpCases drives a parameterized test: cases that exit
 * 0 are searched in stdout, all others in stderr, and each match is a substring match. A second
 * test walks AllCommands() and requires each command's --help to start with its usage line, name
 * every option and carry an example.
 */
#include "CliTestSupport.h"
#include "Commands.h"
#include "ParamNames.h"

#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace clitest {

namespace {

// A command line asking for help or holding a wrong option, and what the user must read.
struct HelpCase
{
    const char* label;
    QStringList args;
    int code;
    QString shown; // in stdout for exit 0, in stderr otherwise
};
BIDREVIEW_PRINT_CASE_LABEL(HelpCase);

class CommandHelpCli : public ::testing::TestWithParam<HelpCase>
{
};

TEST_P(CommandHelpCli, PrintsWhatTheUserAskedOrNamesTheWrongOption)
{
    const HelpCase& c = GetParam();
    QTemporaryDir home;
    const CliResult result = RunCliIn(home.path(), c.args);
    EXPECT_EQ(result.code, c.code) << result.out.toStdString() << result.err.toStdString();
    // A substring match, so shown needs only a distinctive part of the message, such as --cv X
    // from the whole compare help.
    EXPECT_TRUE((c.code == 0 ? result.out : result.err).contains(c.shown))
        << result.out.toStdString() << result.err.toStdString();
}

// In this table, exit 2 marks usage errors: unknown options, missing values, values given to flags
// and unknown commands. The last case exits 1 because after -- the text --x is passed to calc as
// an expression and fails there. -5*2 shows that a leading minus sign is not read as an option.
const HelpCase kHelpCases[] = {
    {"command help option",
     {u"review"_s, u"--help"_s},
     0,
     u"usage: bidreview-cli [--home DIR] review GCID [STAGE ...] [--redo] [--json]"_s},
    {"command help option after arguments", {u"compare"_s, u"1"_s, u"--main"_s, u"--help"_s}, 0, u"--cv X"_s},
    {"help word", {u"help"_s, u"similarity"_s}, 0, u"--pdf FILE"_s},
    {"help shows an example", {u"help"_s, u"demo"_s}, 0, u"example:\n  bidreview-cli demo --method 1"_s},
    {"help of a subcommand", {u"project"_s, u"new"_s, u"--help"_s}, 0, u"--agent TEXT"_s},
    {"general help names the command help", {u"--help"_s}, 0, u"help COMMAND"_s},
    {"unknown option", {u"review"_s, u"1"_s, u"--xyz"_s}, 2, u"unknown option --xyz for review"_s},
    {"option of another command",
     {u"bidders"_s, u"1"_s, u"--redo"_s},
     2,
     u"unknown option --redo for bidders"_s},
    {"unknown option with a value",
     {u"report"_s, u"1"_s, u"all"_s, u"--doc=x"_s},
     2,
     u"unknown option --doc for report"_s},
    {"unknown option shows the usage",
     {u"mark"_s, u"1"_s, u"--all"_s},
     2,
     u"usage: bidreview-cli [--home DIR] mark GCID"_s},
    {"option without its value", {u"compare"_s, u"1"_s, u"--cv"_s}, 2, u"--cv needs a value"_s},
    {"flag given a value", {u"bidders"_s, u"1"_s, u"--json=yes"_s}, 2, u"--json"_s},
    {"help of an unknown command", {u"help"_s, u"tally"_s}, 2, u"unknown command: tally"_s},
    {"a negative value is no option", {u"calc"_s, u"-5*2"_s}, 0, u"-10"_s},
    {"an option after the end of options is an argument", {u"calc"_s, u"--"_s, u"--x"_s}, 1, u"error:"_s},
};

INSTANTIATE_TEST_SUITE_P(Table, CommandHelpCli, ::testing::ValuesIn(kHelpCases),
                         bidreview::test::NameFromLabel{});

// Every command answers --help with its usage, each of its options and an example.
TEST(CommandHelpCli, EveryCommandHasItsHelp)
{
    QTemporaryDir home;
    for (const bidreview::cli::CommandInfo* command : bidreview::cli::AllCommands()) {
        const QString name = QString::fromUtf8(command->name);
        const CliResult result = RunCliIn(home.path(), {name, u"--help"_s});
        EXPECT_EQ(result.code, 0) << command->name;
        // The usage line must begin with the command's own name, so one command's help cannot be
        // shown for another.
        EXPECT_TRUE(result.out.startsWith(u"usage: bidreview-cli [--home DIR] "_s + name)) << command->name;
        for (const bidreview::cli::OptionInfo& option : command->options)
            EXPECT_TRUE(result.out.contains(u"--"_s + QLatin1String(option.name))) << command->name;
        // ASSERT ends the whole test at the first command whose example is null. The loop checks
        // no further commands after that.
        ASSERT_NE(command->example, nullptr) << command->name;
        EXPECT_TRUE(result.out.contains(u"example:\n  bidreview-cli "_s)) << command->name;
    }
}

} // namespace

} // namespace clitest
