/*
 * Works on file names and folder listings. Names and extensions are cut from the path text by
 * hand, and folders are read through QDir, sorted by name with case ignored. ListFiles calls
 * itself for subfolders and appends into the caller's list.
 */
#include "core/FileLists.h"

#include <QDir>
#include <QFileInfo>

namespace bidreview::core {

namespace {

QString FileNameOf(const QString& path)
{
    // Whichever separator comes last wins. With neither, lastIndexOf gives -1 and the whole path
    // is the name.
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1);
}

// Extension with its dot, as the part of the name from the last "." on; "" without one.
QString ExtensionOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

QString WithoutExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // A leading dot counts too: ".xml" gives an empty name.
    return dot < 0 ? name : name.left(dot);
}

} // namespace

QString FileBaseName(const QString& path)
{
    return WithoutExtension(FileNameOf(path));
}

QStringList SplitText(const QString& text, const QString& separator)
{
    if (text.isEmpty())
        return {};
    if (separator.isEmpty())
        return {text};
    QStringList pieces = text.split(separator, Qt::KeepEmptyParts);
    // split gives an empty last piece when the text ends in the separator. The text is not empty
    // here, so pieces has at least one element.
    if (pieces.last().isEmpty())
        pieces.removeLast();
    return pieces;
}

void ListFiles(const QString& folder, const QString& sampleFileName, QStringList& list, bool fullPaths,
               bool recursive)
{
    // A sample without a dot has an empty extension, so only names without a dot then match.
    const QString wanted = ExtensionOf(FileNameOf(sampleFileName));
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        // Linked folders are not followed: a link back up the tree would never end.
        if (recursive && entry.isDir()) {
            // Without recursive, a folder goes on to the extension test like a file.
            if (!entry.isSymLink())
                ListFiles(dir.filePath(entry.fileName()), sampleFileName, list, fullPaths, recursive);
            continue;
        }
        const QString name = entry.fileName();
        if (ExtensionOf(name).compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        list.append(fullPaths ? dir.filePath(name) : WithoutExtension(name));
    }
}

QStringList ListFolders(const QString& folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

} // namespace bidreview::core
