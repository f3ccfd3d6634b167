#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace bidreview::core {

// One file inside a zip archive; the name uses "/" between folders.
struct ZipMember
{
    QString name;
    QByteArray bytes;
};

// Names that would land outside the folder an archive is unpacked into ("..", "/x", "C:x", "\\x") or that
// are empty are never written nor accepted.
bool IsSafeMemberName(const QString& name);

// Writes the members (deflated, names in UTF-8) through the atomic writer: the archive is at path
// complete or not at all. Throws EngineError for an unsafe name, FileError when it cannot be written.
void WriteZipAtomically(const QString& path, const QList<ZipMember>& members);

// Reads every member of the archive into memory, or throws EngineError naming the file: no zip, a damaged
// member (also a wrong checksum), an unsafe or repeated name, or more than maxTotalBytes unpacked.
QList<ZipMember> ReadZipMembers(const QString& path, qint64 maxTotalBytes);

} // namespace bidreview::core
