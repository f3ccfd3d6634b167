#pragma once

#include <QByteArray>

namespace bidreview::core {

// The largest cell range an .xls file's DIMENSIONS records declare (BIFF5 and BIFF8), found in its raw
// bytes. FreeXL sets aside memory for every cell of that range before it reads one, so a small file
// declaring a huge range must be refused before FreeXL opens it. A record split over two sectors of
// the container is not seen; the reading process's memory limit still stops that file.
struct XlsDeclaredRange
{
    quint32 rows = 0;
    quint32 columns = 0;

    quint64 cells() const { return quint64(rows) * columns; }
};

XlsDeclaredRange LargestDeclaredRange(const QByteArray& bytes);

// The most cells an .xls file of `fileBytes` may declare: a fixed allowance for the blank area of any
// real sheet, or a few cells per byte of the file, whichever is more.
quint64 AllowedDeclaredCells(qint64 fileBytes);

} // namespace bidreview::core
