#pragma once

#include "core/SheetReader.h"

#include <optional>

namespace bidreview::core {

// The hidden sub-command of the program's executables that reads one workbook file for
// SheetReadProcess: `PROGRAM --read-sheet-file MEMORY_BYTES FILE`.
inline constexpr char kSheetReadCommand[] = "--read-sheet-file";

using SheetReadFunction = SheetCells (*)(const QString& path);

// When argv[1] is `command`: limits this process to MEMORY_BYTES, reads FILE with `read` and writes
// the sheet, or the reader's refusal, to standard output; returns the exit code (0, or 3 when the
// memory ran out). Returns nothing for any other command line, so main() tries it first, before any
// application object exists.
std::optional<int> RunSheetReadCommand(int argc, char** argv, const char* command = kSheetReadCommand,
                                       SheetReadFunction read = ReadSheetFileHere);

// Exit codes of the reading process besides 0.
inline constexpr int kSheetReadUsage = 2;
inline constexpr int kSheetReadOutOfMemory = 3;
inline constexpr int kSheetReadOutputFailed = 4;

} // namespace bidreview::core
