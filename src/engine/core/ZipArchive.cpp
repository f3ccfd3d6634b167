/*
 * Writes and reads whole zip archives through minizip. Writing checks every member name first. It
 * then deflates each member into the AtomicFile's temporary path and commits only after the
 * archive closes cleanly. Reading walks the central directory and refuses names IsSafeMemberName
 * rejects and repeated names. It stops once the unpacked total would exceed the caller's budget.
 */
#include "core/ZipArchive.h"

#include "core/AtomicFile.h"
#include "core/EngineError.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <memory>
#include <unzip.h>
#include <zip.h>

namespace bidreview::core {

namespace {

// General purpose flag bit 11: the name is UTF-8.
constexpr uLong kUtf8Names = 0x800;

struct CloseReader
{
    void operator()(void* zip) const { unzClose(zip); }
};
using Reader = std::unique_ptr<void, CloseReader>;

[[noreturn]] void Refuse(const QString& path, const QString& why)
{
    throw EngineError(QStringLiteral("归档文件无法使用：%1（%2）").arg(QDir::toNativeSeparators(path), why));
}

void WriteMember(void* zip, const ZipMember& member, const QString& path)
{
    const QByteArray name = member.name.toUtf8();
    zip_fileinfo info{};
    // Raw deflate (-MAX_WBITS) is what the zip format stores. The flag marks the name as UTF-8,
    // and the final 1 allows zip64 for large members.
    if (zipOpenNewFileInZip4_64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                nullptr, 0, 0, kUtf8Names, 1) != ZIP_OK)
        ThrowCannotWrite(path, member.name);
    // zipWriteInFileInZip takes an unsigned length, so data is passed in 16 MiB pieces.
    constexpr qsizetype kChunk = qsizetype(1) << 24;
    for (qsizetype at = 0; at < member.bytes.size(); at += kChunk) {
        const qsizetype length = std::min(kChunk, member.bytes.size() - at);
        if (zipWriteInFileInZip(zip, member.bytes.constData() + at, unsigned(length)) != ZIP_OK)
            ThrowCannotWrite(path, member.name);
    }
    if (zipCloseFileInZip(zip) != ZIP_OK)
        ThrowCannotWrite(path, member.name);
}

QString CurrentName(void* zip, unz_file_info64& info)
{
    char name[1024];
    // A failed lookup gives an empty name, which IsSafeMemberName refuses.
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
        return {};
    return (info.flag & kUtf8Names) ? QString::fromUtf8(name) : QString::fromLocal8Bit(name);
}

QByteArray ReadCurrent(void* zip, const QString& path, const QString& name, qint64 room)
{
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        Refuse(path, QStringLiteral("成员 %1 已损坏").arg(name));
    QByteArray bytes;
    char buffer[65536];
    int read = 0;
    // Reading stops after the chunk that takes bytes past room, so at most one extra 64 KiB is
    // held before refusing.
    while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0 && bytes.size() <= room)
        bytes.append(buffer, read);
    const int closed = unzCloseCurrentFile(zip);
    // The size check comes first, so an oversized member is reported as too large even if reading
    // it also failed.
    if (bytes.size() > room)
        Refuse(path, QStringLiteral("内容过大"));
    if (read < 0 || closed != UNZ_OK)
        Refuse(path, QStringLiteral("成员 %1 已损坏").arg(name));
    return bytes;
}

} // namespace

bool IsSafeMemberName(const QString& name)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (name.isEmpty() || name.startsWith(u'/') || name.startsWith(u'\\') || drive.match(name).hasMatch())
        return false;
    const QStringList parts = QString(name).replace(u'\\', u'/').split(u'/');
    // Backslashes become slashes before splitting, which refuses "a/../b", "a\\..\\b", "a//b" and
    // a directory entry such as "dir/", whose last part is empty.
    return !parts.contains(QStringLiteral("..")) && !parts.contains(QString());
}

void WriteZipAtomically(const QString& path, const QList<ZipMember>& members)
{
    // All names are checked before the atomic file is opened, so a bad name never starts a write.
    for (const ZipMember& member : members)
        if (!IsSafeMemberName(member.name))
            throw EngineError(QStringLiteral("归档成员名称不安全：%1").arg(member.name));
    AtomicFile file(path);
    void* zip = zipOpen64(QFile::encodeName(file.temporaryPath()).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        ThrowCannotWrite(path, QStringLiteral("zip"));
    try {
        for (const ZipMember& member : members)
            WriteMember(zip, member, path);
    } catch (...) {
        // The handle is closed before rethrowing, and commit is skipped.
        zipClose(zip, nullptr);
        throw;
    }
    if (zipClose(zip, nullptr) != ZIP_OK)
        ThrowCannotWrite(path, QStringLiteral("zip"));
    file.commit();
}

QList<ZipMember> ReadZipMembers(const QString& path, qint64 maxTotalBytes)
{
    Reader zip(unzOpen64(QFile::encodeName(path).constData()));
    if (!zip)
        Refuse(path, QStringLiteral("不是 zip 文件或已损坏"));
    QList<ZipMember> members;
    QSet<QString> names;
    qint64 total = 0;
    for (int at = unzGoToFirstFile(zip.get()); at != UNZ_END_OF_LIST_OF_FILE;
         at = unzGoToNextFile(zip.get())) {
        if (at != UNZ_OK)
            Refuse(path, QStringLiteral("目录已损坏"));
        unz_file_info64 info{};
        const QString name = CurrentName(zip.get(), info);
        if (!IsSafeMemberName(name))
            Refuse(path, QStringLiteral("成员名称不安全：%1").arg(name));
        // A repeated name is refused rather than letting a later member stand beside or replace an
        // earlier one.
        if (names.contains(name))
            Refuse(path, QStringLiteral("成员名称重复：%1").arg(name));
        names.insert(name);
        // Each member's budget is what earlier members left: with 100 allowed and 70 already read,
        // the next may hold 30.
        ZipMember member{name, ReadCurrent(zip.get(), path, name, maxTotalBytes - total)};
        total += member.bytes.size();
        members.append(std::move(member));
    }
    return members;
}

} // namespace bidreview::core
