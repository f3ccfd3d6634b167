/*
 * Implements the param command, which lists, reads or writes a project's evaluation parameters
 * depending on whether one, two or three arguments follow the command. Writes go through
 * ApplyEvaluationParameters with the control price id, and reads walk NamedEvaluationParameters.
 */
#include "CliContext.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "ProjectSession.h"
#include "core/EngineError.h"
#include "stages/ParameterEdits.h"
#include "store/DataModule.h"
#include "store/EvaluationParameterStore.h"

namespace bidreview::cli {

namespace {

const QString kUsage = QStringLiteral("usage: bidreview-cli [--home DIR] param GCID [NAME [VALUE]]");

} // namespace

// Lists the evaluation parameters ("NAME<TAB>VALUE"), prints one, or writes one by its stored name.
int CommandParam(CliContext& context)
{
    const QStringList& args = context.args;
    if (args.isEmpty() || args.size() > 3)
        throw UsageError{kUsage};
    CliPrompter prompter(context.err);
    ProjectSession session(context, args.first(), prompter);
    core::EvaluationParameters& parameters = session.data().parameters();
    // The three arguments are GCID, name and value. The value is passed on as text for
    // ApplyEvaluationParameters to read.
    if (args.size() == 3) {
        // As "应用" on the overview screen: what depends on the value is recomputed with it.
        stages::ApplyEvaluationParameters(session.db(), session.data().controlPriceId(), parameters,
                                          {{args.at(1), args.at(2)}});
        return 0;
    }
    // With one argument every parameter is listed. With two, the first parameter whose name equals
    // the argument, ignoring case, is printed and the command returns.
    for (const store::NamedParameter& parameter : store::NamedEvaluationParameters(parameters)) {
        if (args.size() == 1)
            context.out << parameter.name << '\t' << parameter.text << "\n";
        else if (parameter.name.compare(args.at(1), Qt::CaseInsensitive) == 0) {
            context.out << parameter.text << "\n";
            return 0;
        }
    }
    // Reaching this point with a name means that no parameter matched it.
    if (args.size() == 2)
        throw core::EngineError(QStringLiteral("no such parameter: %1").arg(args.at(1)));
    return 0;
}

const CommandInfo& ParamCommand()
{
    static const CommandInfo info{"param",
                                  CommandParam,
                                  "param GCID [NAME [VALUE]]     list, read or write an evaluation parameter",
                                  {},
                                  "bidreview-cli param 1 不可竞争费比较类型 0"};
    return info;
}

} // namespace bidreview::cli
