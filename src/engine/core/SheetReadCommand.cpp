/*
 * Runs inside the reading process. It recognises the sub-command line, limits memory, reads the
 * file and writes one encoded answer to standard output, turning each outcome into an exit code
 * for the parent.
 */
#include "core/SheetReadCommand.h"

#include "core/EngineError.h"
#include "core/ProcessLimits.h"
#include "core/SheetReadData.h"

#include <QFile>
#include <cstdio>
#include <cstring>
#include <new>

namespace bidreview::core {

namespace {

int Write(const QByteArray& bytes)
{
    // The flush counts toward success, so an answer still left in the buffer is reported as failed
    // output (4).
    const bool written =
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) == std::size_t(bytes.size()) &&
        std::fflush(stdout) == 0;
    return written ? 0 : kSheetReadOutputFailed;
}

int ReadAndWrite(const QString& path, SheetReadFunction read)
{
    QByteArray answer;
    // Only the reader's EngineError becomes a refusal, written with exit code 0. A std::bad_alloc
    // passes on to the caller and becomes exit code 3.
    try {
        answer = EncodeSheet(read(path));
    } catch (const EngineError& error) {
        answer = EncodeRefusal(error.message());
    }
    return Write(answer);
}

} // namespace

std::optional<int> RunSheetReadCommand(int argc, char** argv, const char* command, SheetReadFunction read)
{
    if (argc < 2 || std::strcmp(argv[1], command) != 0)
        return std::nullopt;
    if (argc != 4)
        return kSheetReadUsage;
    // The limit is set before the file is read, so the reading runs under it.
    LimitThisProcess(QByteArray(argv[2]).toLongLong());
    try {
        return ReadAndWrite(QFile::decodeName(argv[3]), read);
    } catch (const std::bad_alloc&) {
        return kSheetReadOutOfMemory;
    }
}

} // namespace bidreview::core
