/*
 * Removes a "--name VALUE" pair from an argument list and returns the value, or throws a usage
 * error when the value is missing.
 */
#include "CliOptions.h"

namespace bidreview::cli {

std::optional<QString> TakeOptionValue(QStringList& args, const QString& name, const QString& usage)
{
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return std::nullopt;
    if (at + 1 >= args.size())
        throw UsageError{name + QStringLiteral(" needs a value\n") + usage};
    const QString value = args.at(at + 1);
    // Removes both the option and its value, so later positional parsing sees neither. Only the
    // first occurrence is taken.
    args.remove(at, 2);
    return value;
}

} // namespace bidreview::cli
