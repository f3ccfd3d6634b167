/*
 * Encodes the reading process's answer as a QDataStream message: a magic number, a kind byte, and
 * then either the column count and rows or a refusal text. The parent decodes it with
 * DecodeSheetAnswer.
 */
#include "core/SheetReadData.h"

#include "core/EngineError.h"

#include <QDataStream>
#include <QDir>
#include <QIODevice>

namespace bidreview::core {

namespace {

constexpr quint32 kMagic = 0x42525348; // "BRSH"
constexpr quint8 kSheet = 1;
constexpr quint8 kRefusal = 2;

template <typename... Values> QByteArray Encode(quint8 kind, const Values&... values)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Both ends fix the stream version, so the byte layout does not depend on the Qt build's
    // default.
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << kind;
    (out << ... << values);
    return bytes;
}

[[noreturn]] void NoAnswer(const QString& path)
{
    throw EngineError(QStringLiteral("文件无法读取：%1\n详细信息：读取进程的输出不完整")
                          .arg(QDir::toNativeSeparators(path)));
}

} // namespace

QByteArray EncodeSheet(const SheetCells& sheet)
{
    return Encode(kSheet, qint32(sheet.columnCount), sheet.rows);
}

QByteArray EncodeRefusal(const QString& message)
{
    return Encode(kRefusal, message);
}

SheetCells DecodeSheetAnswer(const QByteArray& bytes, const QString& path)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint8 kind = 0;
    in >> magic >> kind;
    // Empty or foreign output fails here, since a short read leaves magic at 0.
    if (magic != kMagic || (kind != kSheet && kind != kRefusal))
        NoAnswer(path);
    QString message;
    SheetCells sheet;
    qint32 columns = 0;
    if (kind == kRefusal)
        in >> message;
    else
        in >> columns >> sheet.rows;
    // A truncated body, or bytes left after it, counts as no answer, so a refusal is believed only
    // when its whole message arrived.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        NoAnswer(path);
    if (kind == kRefusal)
        throw EngineError(message);
    sheet.columnCount = columns;
    sheet.path = path;
    return sheet;
}

} // namespace bidreview::core
