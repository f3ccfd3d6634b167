#pragma once

#include "CliContext.h"

#include <QStringList>
#include <optional>

namespace bidreview::cli {

// Takes "--name VALUE" out of args and returns VALUE; nothing when the option is absent. An option
// without its value is wrong usage: "--name needs a value" then the usage text.
std::optional<QString> TakeOptionValue(QStringList& args, const QString& name, const QString& usage);

// The same with an empty text for an absent option.
inline QString TakeOption(QStringList& args, const QString& name, const QString& usage)
{
    return TakeOptionValue(args, name, usage).value_or(QString());
}

} // namespace bidreview::cli
