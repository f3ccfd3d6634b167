#pragma once

#include <QStringList>
#include <QTextStream>

namespace bidreview::cli {

// Runs one bidreview-cli command line (without the program name). Returns the exit code:
// 0 success, 1 failure, 2 wrong usage.
int RunCommandLine(QStringList args, QTextStream& out, QTextStream& err);

} // namespace bidreview::cli
