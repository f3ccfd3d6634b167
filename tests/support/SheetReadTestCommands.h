#pragma once

#include "core/SheetReadCommand.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

// The test programs stand in for the program's executables as the reading process: the real
// sub-command, and readers that misbehave on purpose to show the program survives them.
namespace bidreview::test {

inline constexpr char kAbortingSheetReader[] = "--read-sheet-aborting";
inline constexpr char kHangingSheetReader[] = "--read-sheet-hanging";
inline constexpr char kGreedySheetReader[] = "--read-sheet-greedy";

inline core::SheetCells AbortingRead(const QString&)
{
    std::abort();
}

inline core::SheetCells HangingRead(const QString&)
{
    std::this_thread::sleep_for(std::chrono::minutes(5));
    return {};
}

// Takes memory until there is none.
inline core::SheetCells GreedyRead(const QString&)
{
    std::vector<std::unique_ptr<char[]>> blocks;
    for (;;) {
        blocks.push_back(std::make_unique<char[]>(std::size_t(64) << 20));
        std::memset(blocks.back().get(), 1, std::size_t(64) << 20);
    }
}

// The exit code when argv names one of the reading processes; nothing otherwise.
inline std::optional<int> RunSheetReadCommands(int argc, char** argv)
{
    const std::pair<const char*, core::SheetReadFunction> readers[] = {
        {core::kSheetReadCommand, core::ReadSheetFileHere},
        {kAbortingSheetReader, AbortingRead},
        {kHangingSheetReader, HangingRead},
        {kGreedySheetReader, GreedyRead},
    };
    for (const auto& [command, read] : readers)
        if (const std::optional<int> code = core::RunSheetReadCommand(argc, argv, command, read))
            return code;
    return std::nullopt;
}

} // namespace bidreview::test
