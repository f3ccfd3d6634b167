#include "shell/ProgramFiles.h"

#include "core/AtomicFile.h"
#include "core/EngineError.h"
#include "shell/ArtWork.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringDecoder>

// The resources live in a static library: referencing them here keeps the linker from dropping them.
static void InitShellResources()
{
    Q_INIT_RESOURCE(shell);
}

namespace bidreview::ui {

namespace {

void CopyResource(const QString& resource, const QString& target)
{
    QFile source(resource);
    if (!source.open(QIODevice::ReadOnly))
        return;
    try {
        core::WriteFileAtomically(target, source.readAll());
    } catch (const core::EngineError&) {
        // A program file that cannot be restored is looked for again at the next start.
    }
}

void SaveImage(const QImage& image, const QString& target)
{
    // Pictures other than BMP keep their format from the file suffix the settings chose.
    const QString suffix = QFileInfo(target).suffix().toLower();
    const QByteArray format = suffix.isEmpty() ? QByteArray("BMP") : suffix.toLatin1();
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    if (!image.save(&encoded, format.constData()))
        return;
    try {
        core::WriteFileAtomically(target, encoded.data());
    } catch (const core::EngineError&) {
        // As for a copied file: tried again at the next start.
    }
}

} // namespace

void ProgramFiles::restoreMissing(const QString& root, const QString& backgroundName)
{
    InitShellResources();
    const QDir dir(root);
    if (!dir.exists())
        return;
    auto missing = [&dir](const QString& name) {
        return !name.isEmpty() && !QFileInfo::exists(dir.filePath(name));
    };
    if (missing(splashName()))
        SaveImage(DrawSplashPicture(), dir.filePath(splashName()));
    // Only a plain file name is restored; a picture chosen elsewhere is the user's business.
    if (missing(backgroundName) && !backgroundName.contains(QLatin1Char('/')) &&
        !backgroundName.contains(QLatin1Char('\\')))
        SaveImage(DrawBackgroundPicture(), dir.filePath(backgroundName));
    if (missing(hintsName()))
        CopyResource(QStringLiteral(":/shell/daily-hints.txt"), dir.filePath(hintsName()));
    if (missing(releaseNotesName()))
        CopyResource(QStringLiteral(":/shell/release-notes.txt"), dir.filePath(releaseNotesName()));
    if (missing(helpName()))
        CopyResource(QStringLiteral(":/shell/help.html"), dir.filePath(helpName()));
}

QStringList ProgramFiles::readLines(const QString& path, bool* ok)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        QStringDecoder gbk("GB18030");
        text = gbk.decode(bytes);
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    if (ok)
        *ok = true;
    return lines;
}

} // namespace bidreview::ui
