// The .xls and .xlsx readers on any bytes, as the reading process runs them: a sheet within Excel's
// size and the cell budget, or core::EngineError; never a crash. The readers' libraries take paths,
// so each input goes through one file of this process.
#include "core/EngineError.h"
#include "core/SheetReader.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

const QString& InputPath()
{
    static const QString path =
        QDir::temp().filePath(QStringLiteral("fuzz_sheet_reader_%1.bin").arg(qint64(::getpid())));
    return path;
}

void CheckSize(const bidreview::core::SheetCells& sheet)
{
    qint64 cells = 0;
    for (const QStringList& row : sheet.rows)
        cells += row.size();
    if (sheet.rowCount() > bidreview::core::kMaxSheetRows ||
        sheet.columnCount > bidreview::core::kMaxSheetColumns || cells > bidreview::core::kMaxSheetCells)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QFile file(InputPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    try {
        CheckSize(bidreview::core::ReadSheetFileHere(InputPath()));
    } catch (const bidreview::core::EngineError&) {
    }
    return 0;
}
