#pragma once

#include "core/HomeFolder.h"

#include <QStringList>
#include <QTextStream>

namespace bidreview::cli {

// What one command gets: the home folder, its own arguments and the two output streams.
struct CliContext
{
    core::HomeFolder home;
    QStringList args;
    QTextStream& out;
    QTextStream& err;
};

// Raised for wrong usage; the message goes to stderr and the exit code is 2.
struct UsageError
{
    QString message;
};

} // namespace bidreview::cli
