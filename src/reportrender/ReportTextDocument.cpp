/*
 * Keeps a report document's images and style sheets to files inside one folder. ResourcePathInside
 * resolves a name against the folder through canonical paths, following links, and accepts only
 * regular files below the folder's root that are no larger than the size cap. loadResource reads
 * an accepted file and stores it with addResource. Each refused name goes once into the owner's
 * list.
 */
#include "reportrender/ReportTextDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace bidreview::reportrender {

namespace {

// An image or style sheet larger than this is no part of a printed table.
constexpr qint64 kMaxResourceBytes = 16 * 1024 * 1024;

} // namespace

QString ResourcePathInside(const QString& folder, const QUrl& name)
{
    // A name with any scheme but file, such as http or data, is refused without touching the disk.
    if (folder.isEmpty() || (!name.scheme().isEmpty() && !name.isLocalFile()))
        return {};
    const QString path = name.isLocalFile() ? name.toLocalFile() : name.path();
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QFileInfo file(QDir(folder).absoluteFilePath(path));
    const QString canonical = file.canonicalFilePath();
    // Canonical paths are empty for files that do not exist. The added '/' keeps a sibling folder
    // such as report2 from passing as inside report.
    if (root.isEmpty() || canonical.isEmpty() || !canonical.startsWith(root + QLatin1Char('/')) ||
        !file.isFile() || file.size() > kMaxResourceBytes)
        return {};
    return canonical;
}

ReportTextDocument::ReportTextDocument(const QString& resourceFolder, QStringList* refused)
    : m_folder(resourceFolder), m_refused(refused)
{
}

QVariant ReportTextDocument::loadResource(int type, const QUrl& name)
{
    QFile file(ResourcePathInside(m_folder, name));
    if (!file.fileName().isEmpty() && file.open(QIODevice::ReadOnly)) {
        const QByteArray data = file.readAll();
        addResource(type, name, data); // read once, not at every paint
        return data;
    }
    const QString shown = name.toString();
    // The list pointer may be null, and a name refused again is not listed twice.
    if (m_refused && !m_refused->contains(shown))
        m_refused->append(shown);
    return {};
}

} // namespace bidreview::reportrender
