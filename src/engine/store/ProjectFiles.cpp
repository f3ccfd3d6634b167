#include "store/ProjectFiles.h"

#include "core/HomeFolder.h"
#include "store/DatabaseError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace bidreview::store {

namespace {

const QString kDatabaseSuffix = QStringLiteral(".mdb");
// Linux allows 255 bytes of UTF-8 in a file name. A database's name, ".mdb" included, takes at most
// 240 of them, which leaves room for the suffixes of the files that come and go with it ("-journal",
// ".partial" while it is made).
constexpr qsizetype kMaxBaseNameBytes = 240 - 4;

bool IsForbiddenChar(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(u"<>:\"/\\|?*").contains(c);
}

bool IsDeviceName(const QString& name)
{
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return device.match(name).hasMatch();
}

QString WithoutTrailingDotsAndBlanks(QString name)
{
    while (!name.isEmpty() && (name.back() == u'.' || name.back().isSpace()))
        name.chop(1);
    return name;
}

// The longest start of `text` within `maxBytes` of UTF-8, cut between two characters.
QString Utf8Prefix(const QString& text, qsizetype maxBytes)
{
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() <= maxBytes)
        return text;
    qsizetype end = maxBytes;
    while (end > 0 && (uchar(utf8.at(end)) & 0xC0) == 0x80) // a continuation byte: inside a character
        --end;
    return QString::fromUtf8(utf8.first(end));
}

// name + suffix within the limit; the name gives way, so the suffix that tells names apart stays whole.
QString WithSuffix(const QString& name, const QString& suffix)
{
    return Utf8Prefix(name, std::max<qsizetype>(kMaxBaseNameBytes - suffix.toUtf8().size(), 0)) + suffix;
}

QString PathOf(const core::HomeFolder& home, const QString& baseName)
{
    return ProjectFolder(home) + QLatin1Char('/') + baseName + kDatabaseSuffix;
}

QStringList JournalFiles(const QString& databasePath)
{
    return {databasePath + QStringLiteral("-wal"), databasePath + QStringLiteral("-shm"),
            databasePath + QStringLiteral("-journal")};
}

bool AnyFileExists(const QString& databasePath)
{
    if (QFileInfo::exists(databasePath))
        return true;
    // A journal left without its database would be rolled into a new file of the same name.
    for (const QString& file : JournalFiles(databasePath))
        if (QFileInfo::exists(file))
            return true;
    return false;
}

} // namespace

QString ProjectFolder(const core::HomeFolder& home)
{
    return home.projectsFolder();
}

QString SafeFileName(const QString& text)
{
    QString name;
    for (const QChar c : text.trimmed())
        name += IsForbiddenChar(c) ? QChar(u'_') : c;
    name = WithoutTrailingDotsAndBlanks(Utf8Prefix(name, kMaxBaseNameBytes));
    if (name.isEmpty())
        return QStringLiteral("工程");
    if (IsDeviceName(name))
        name.prepend(u'_');
    return name;
}

QString ProjectBaseName(const QString& recordedFile)
{
    // Both separators count: registries written on Windows hold backslashes.
    const qsizetype slash = std::max(recordedFile.lastIndexOf(u'/'), recordedFile.lastIndexOf(u'\\'));
    const QString fileName = recordedFile.mid(slash + 1);
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString base = dot > 0 ? fileName.left(dot) : fileName;
    const bool usable = !base.trimmed().isEmpty() && base != QLatin1String(".") &&
                        base != QLatin1String("..") &&
                        std::none_of(base.begin(), base.end(), IsForbiddenChar);
    if (!usable)
        throw DatabaseError(QStringLiteral("工程记录中的文件名无效，无法在工程文件夹中找到工程数据库: \"%1\"")
                                .arg(recordedFile));
    return base;
}

QString ProjectDatabasePathFor(const core::HomeFolder& home, const QString& recordedFile)
{
    return PathOf(home, ProjectBaseName(recordedFile));
}

QString NewProjectDatabasePath(const core::HomeFolder& home, const QString& number, const QString& name,
                               const std::function<bool(const QString&)>& isTaken)
{
    const auto isFree = [&](const QString& base) {
        return !AnyFileExists(PathOf(home, base)) && !(isTaken && isTaken(base));
    };
    const QString safeName = SafeFileName(name);
    if (isFree(safeName))
        return PathOf(home, safeName);
    const QString withNumber =
        number.trimmed().isEmpty() ? safeName : WithSuffix(safeName, SafeFileName(number));
    if (withNumber != safeName && isFree(withNumber))
        return PathOf(home, withNumber);
    for (int counter = 1;; ++counter) {
        const QString candidate =
            WithSuffix(safeName, QStringLiteral("%1").arg(counter, 4, 10, QLatin1Char('0')));
        if (isFree(candidate))
            return PathOf(home, candidate);
    }
}

QStringList ProjectFiles(const QString& databasePath)
{
    const QFileInfo info(databasePath);
    const QString stem = info.absolutePath() + QLatin1Char('/') + info.completeBaseName();
    QStringList files;
    for (const char* suffix : {"FZK.aux", "FZQ.aux", "JLK.aux", "JLQ.aux"})
        files << stem + QLatin1String(suffix);
    files << databasePath << JournalFiles(databasePath);
    return files;
}

QStringList RemoveProjectFiles(const QString& databasePath)
{
    QStringList left;
    for (const QString& file : ProjectFiles(databasePath)) {
        if (QFileInfo::exists(file) && !QFile::remove(file))
            left << file;
    }
    return left;
}

bool SameFilePath(const QString& a, const QString& b)
{
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity sensitivity = Qt::CaseSensitive;
#endif
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath())
               .compare(QDir::cleanPath(QFileInfo(b).absoluteFilePath()), sensitivity) == 0;
}

} // namespace bidreview::store
