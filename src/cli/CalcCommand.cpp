#include "CliContext.h"
#include "Commands.h"
#include "core/CellExpression.h"
#include "core/NumberText.h"

namespace bidreview::cli {

// calc EXPR: the value an amount cell stores for that entry; the words of an unquoted entry are joined.
int CommandCalc(CliContext& context)
{
    if (context.args.isEmpty())
        throw UsageError{QStringLiteral("usage: calc EXPR")};
    context.out << core::FloatText(core::EvaluateCellExpression(context.args.join(QLatin1Char(' ')))) << "\n";
    return 0;
}

const CommandInfo& CalcCommand()
{
    static const CommandInfo info{
        "calc",
        CommandCalc,
        "calc EXPR                     the value an amount cell stores for that entry",
        {},
        "bidreview-cli calc \"12.5*3\""};
    return info;
}

} // namespace bidreview::cli
