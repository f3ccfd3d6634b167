/*
 * Reads and writes the workstation settings in an INI file. Each read loads the whole file through
 * IniDocument, looks up one section and key, and falls back to the setting definition's default.
 * The constructor caches the colours and the consumption switch, and their setters update the
 * cache only after the file write succeeds. Every write goes through setStoredText, which checks
 * names and values, skips the save when the stored text already matches, and leaves any failure
 * text in m_lastError. Last-used folders live in a section of their own, keyed by a cleaned-up
 * purpose caption.
 */
#include "core/SysConfig.h"

#include "core/IniDocument.h"

#include <limits>

namespace bidreview::core {

namespace {

bool IsColor(SysSetting setting)
{
    return SettingDefinitionOf(setting).type == SettingDefinition::Type::Color;
}

// Integers read as the earlier program read them: a text that is not a whole number gives the default.
std::optional<int> IntegerOf(const std::optional<QString>& text)
{
    // A missing key or unparsable text gives nothing. So does a number outside int, such as
    // "3000000000"; the caller then uses the default.
    const std::optional<qint64> number = text ? ParseIniInteger(*text) : std::nullopt;
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*number);
}

const QString kLastFolderSection = QStringLiteral("最近目录");

// A caption as a key of the file: the characters a key line cannot hold become "_".
QString LastFolderKey(const QString& purpose)
{
    // For example, " a=b " becomes "a_b", and an empty or blank caption becomes "_", so every
    // purpose maps to some key.
    QString key = purpose.trimmed();
    for (QChar& ch : key)
        if (ch == u'=' || ch == u']' || ch == u'[' || ch == u';' || ch == u'#' || ch == u'\r' || ch == u'\n')
            ch = u'_';
    return key.isEmpty() ? QStringLiteral("_") : key;
}

} // namespace

SysConfig::SysConfig(QString path) : m_path(std::move(path))
{
    // Relies on the colour settings coming first in SysSetting, at indices 0 up to ErrorColor; the
    // cache array is sized to match.
    for (int i = 0; i <= int(SysSetting::ErrorColor); ++i)
        m_colors[size_t(i)] = readColor(SysSetting(i));
    m_importConsumption = readBool(SysSetting::ImportConsumption);
}

std::optional<QString> SysConfig::storedText(const QString& section, const QString& key) const
{
    return IniDocument::load(m_path).value(section, key);
}

bool SysConfig::setStoredText(const QString& section, const QString& key, const QString& value)
{
    if (!IniDocument::isValidName(section) || !IniDocument::isValidName(key) ||
        !IniDocument::isValidValue(value)) {
        m_lastError = QStringLiteral("a section, key or value cannot hold line breaks, \"=\" or \"]\"");
        return false;
    }
    IniDocument document = IniDocument::load(m_path);
    // An unchanged value returns true without rewriting the file.
    if (document.value(section, key) == value)
        return true;
    document.setValue(section, key, value);
    return document.save(m_path, &m_lastError);
}

QString SysConfig::lastFolder(const QString& purpose) const
{
    return storedText(kLastFolderSection, LastFolderKey(purpose)).value_or(QString());
}

bool SysConfig::setLastFolder(const QString& purpose, const QString& folder)
{
    return setStoredText(kLastFolderSection, LastFolderKey(purpose), folder);
}

SettingsColor SysConfig::readColor(SysSetting setting) const
{
    const SettingDefinition& definition = SettingDefinitionOf(setting);
    const std::optional<QString> text = storedText(definition.section, definition.key);
    // An unreadable colour is no reason to stop the program: the default takes its place.
    if (const std::optional<SettingsColor> stored = text ? ParseColorText(*text) : std::nullopt)
        return *stored;
    // If even the default text does not parse, a default-constructed colour is returned.
    return ParseColorText(definition.defaultText).value_or(SettingsColor{});
}

QString SysConfig::readText(SysSetting setting) const
{
    const SettingDefinition& definition = SettingDefinitionOf(setting);
    return storedText(definition.section, definition.key).value_or(definition.defaultText);
}

bool SysConfig::readBool(SysSetting setting) const
{
    return readInt(setting) != 0;
}

int SysConfig::readInt(SysSetting setting) const
{
    const SettingDefinition& definition = SettingDefinitionOf(setting);
    // The stored text is tried first, then the definition's default text, then 0.
    return IntegerOf(storedText(definition.section, definition.key))
        .value_or(IntegerOf(definition.defaultText).value_or(0));
}

bool SysConfig::writeText(SysSetting setting, const QString& value)
{
    const SettingDefinition& definition = SettingDefinitionOf(setting);
    return setStoredText(definition.section, definition.key, value);
}

bool SysConfig::setColor(SysSetting setting, SettingsColor color)
{
    if (!IsColor(setting)) {
        m_lastError = QStringLiteral("not a colour setting");
        return false;
    }
    if (!writeText(setting, ColorText(color)))
        return false;
    // The cache changes only after the write succeeds, so a failed write leaves the reported
    // colour as it was.
    m_colors[size_t(setting)] = color;
    return true;
}

bool SysConfig::setImportConsumption(bool on)
{
    if (!writeBool(SysSetting::ImportConsumption, on))
        return false;
    m_importConsumption = on;
    return true;
}

} // namespace bidreview::core
