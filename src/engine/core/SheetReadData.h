#pragma once

#include "core/SheetReader.h"

#include <QByteArray>

namespace bidreview::core {

// What the reading process writes to its output: the sheet read, or the reader's message refusing the
// file. Decoding raises core::EngineError with that message, or naming `path` when the bytes are no
// answer of the reading process.
QByteArray EncodeSheet(const SheetCells& sheet);
QByteArray EncodeRefusal(const QString& message);
SheetCells DecodeSheetAnswer(const QByteArray& bytes, const QString& path);

} // namespace bidreview::core
