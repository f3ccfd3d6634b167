#pragma once

#include "core/HomeFolder.h"

#include <QHash>
#include <QStringList>
#include <QTextStream>
#include <optional>

namespace bidreview::cli {

// The options a command was given, read by QCommandLineParser against the options the command declares
// (see CommandInfo): a flag's value is empty; given twice, the last value counts.
class CommandOptions
{
  public:
    bool isSet(const char* name) const { return m_values.contains(QLatin1String(name)); }
    std::optional<QString> value(const char* name) const
    {
        const auto found = m_values.constFind(QLatin1String(name));
        return found == m_values.cend() ? std::nullopt : std::optional<QString>(*found);
    }
    void set(const QString& name, const QString& value) { m_values.insert(name, value); }

  private:
    QHash<QString, QString> m_values;
};

// What one command gets: the home folder, its arguments without the options, its options and the two
// output streams.
struct CliContext
{
    core::HomeFolder home;
    QStringList args;
    QTextStream& out;
    QTextStream& err;
    CommandOptions options;
};

// Raised for wrong usage; the message goes to stderr and the exit code is 2.
struct UsageError
{
    QString message;
};

} // namespace bidreview::cli
