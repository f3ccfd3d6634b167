#include "Commands.h"

#include <QHash>

namespace bidreview::cli {

CommandFunction findCommand(const QString& name)
{
    static const QHash<QString, CommandFunction> commands{
        {QStringLiteral("init"), commandInit},
        {QStringLiteral("query"), commandQuery},
    };
    return commands.value(name, nullptr);
}

} // namespace bidreview::cli
