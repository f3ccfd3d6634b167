#include "core/DamagedUserFiles.h"

#include "core/GridLayoutDefaults.h"
#include "core/GridLayoutError.h"
#include "core/GridLayoutFile.h"
#include "core/HomeFolder.h"
#include "core/IniDocument.h"
#include "core/SettingDefinitions.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <optional>

namespace bidreview::core {

namespace {

// Why the settings file cannot be used. A file we cannot open is not known to be damaged.
std::optional<QString> SettingsDamage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString reason = IniDocument::damageOf(file.readAll());
    return reason.isEmpty() ? std::nullopt : std::optional<QString>(reason);
}

std::optional<QString> LayoutDamage(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    try {
        GridLayoutFile::read(path);
        return std::nullopt;
    } catch (const GridLayoutError& e) {
        if (e.kind() == GridLayoutError::Kind::Unreadable)
            return std::nullopt;
        return e.message();
    }
}

// A copy of an earlier day, or of earlier today, is never overwritten.
QString AsideName(const QString& path)
{
    const QString base =
        path + QStringLiteral(".damaged-") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    QString name = base;
    for (int counter = 2; QFileInfo::exists(name); ++counter)
        name = base + u'-' + QString::number(counter);
    return name;
}

// Every key the program reads, with its default, so that the user finds them in the fresh file.
void WriteDefaultSettings(const QString& path)
{
    IniDocument document;
    for (const SettingDefinition& definition : KnownSettings())
        document.setValue(definition.section, definition.key, definition.defaultText);
    document.save(path);
}

std::optional<ReplacedFile> ReplaceIfDamaged(const QString& path, const std::optional<QString>& damage,
                                             const std::function<void()>& writeDefault)
{
    if (!damage)
        return std::nullopt;
    ReplacedFile replaced{path, {}, *damage};
    const QString aside = AsideName(path);
    // Moved, never copied and removed: the damaged bytes are the user's and must survive any failure.
    if (!QFile::rename(path, aside))
        return replaced;
    replaced.keptAs = aside;
    writeDefault();
    return replaced;
}

} // namespace

std::vector<ReplacedFile> ReplaceDamagedUserFiles(const HomeFolder& home)
{
    std::vector<ReplacedFile> replaced;
    const QString settings = home.settingsPath();
    if (auto file = ReplaceIfDamaged(settings, SettingsDamage(settings),
                                     [&settings] { WriteDefaultSettings(settings); }))
        replaced.push_back(*file);
    const QString layouts = home.gridLayoutPath();
    if (auto file =
            ReplaceIfDamaged(layouts, LayoutDamage(layouts), [&home] { WriteDefaultGridLayouts(home); }))
        replaced.push_back(*file);
    return replaced;
}

QString ReplacedFileNotice(const ReplacedFile& file)
{
    const QString path = QDir::toNativeSeparators(file.path);
    if (file.keptAs.isEmpty())
        return QStringLiteral("%1 已损坏（%2），但无法另存，仍未替换；请检查该文件。").arg(path, file.reason);
    return QStringLiteral("%1 已损坏（%2），原文件已另存为 %3，现换用默认内容。")
        .arg(path, file.reason, QFileInfo(file.keptAs).fileName());
}

} // namespace bidreview::core
