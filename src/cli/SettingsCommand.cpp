/*
 * Reads and writes keys of the workstation settings file. get prints the stored text, or the
 * program's default when the key is one of its own and has nothing stored. set checks a known
 * key's value against its declared type, normalises it and stores it; keys the program does not
 * define are stored exactly as given. Failures are printed to the error stream and return 1. Only
 * a wrong argument shape throws a usage error.
 */
#include "CliContext.h"
#include "Commands.h"
#include "core/IniDocument.h"
#include "core/SettingDefinitions.h"
#include "core/SettingsColor.h"
#include "core/SysConfig.h"

#include <limits>
#include <optional>

namespace bidreview::cli {

namespace {

const QString kUsage = QStringLiteral("usage: bidreview-cli [--home DIR] settings get SECTION KEY\n"
                                      "       bidreview-cli [--home DIR] settings set SECTION KEY VALUE");

// The text to store for one of the program's own keys, or nothing when the value does not fit its type.
std::optional<QString> TypedText(const core::SettingDefinition& definition, const QString& value)
{
    using Type = core::SettingDefinition::Type;
    // The trimmed text is what gets checked. For booleans, " TRUE " and "1" both store "1", while
    // "yes" is refused.
    const QString trimmed = value.trimmed();
    switch (definition.type) {
    case Type::Boolean:
        if (trimmed == QLatin1String("1") || trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("1");
        if (trimmed == QLatin1String("0") ||
            trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("0");
        return std::nullopt;
    case Type::Integer: {
        const std::optional<qint64> number = core::ParseIniInteger(trimmed);
        // "3000000000" may parse as a qint64 but is refused because it does not fit an int. What
        // gets stored is QString::number of the parsed value, not the typed text.
        if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
            return std::nullopt;
        return QString::number(*number);
    }
    case Type::Color:
        // A color is stored as the trimmed text the user typed, not reformatted.
        return core::ParseColorText(trimmed) ? std::optional<QString>(trimmed) : std::nullopt;
    case Type::Text:
        break;
    }
    // Text keys keep the value untrimmed, surrounding spaces included.
    return value;
}

int GetSetting(CliContext& context, const QString& section, const QString& key)
{
    const core::SysConfig config(context.home.settingsPath());
    // A stored value is printed even when it would not pass TypedText. The default is used only
    // when nothing is stored.
    std::optional<QString> text = config.storedText(section, key);
    if (!text) {
        const core::SettingDefinition* definition = core::FindSetting(section, key);
        // An undefined key that has a stored value is still printed; only an undefined key that is
        // also unstored is an error.
        if (!definition) {
            context.err << "no such setting: [" << section << "] " << key << "\n";
            return 1;
        }
        text = definition->defaultText;
    }
    context.out << *text << "\n";
    return 0;
}

int SetSetting(CliContext& context, const QString& section, const QString& key, const QString& value)
{
    std::optional<QString> text = value;
    // FindSetting returning null leaves the text as given, so any section and key can be written.
    if (const core::SettingDefinition* definition = core::FindSetting(section, key))
        text = TypedText(*definition, value);
    if (!text) {
        context.err << "not a valid value for [" << section << "] " << key << ": " << value << "\n";
        return 1;
    }
    core::SysConfig config(context.home.settingsPath());
    // A write failure is reported with the configuration's own last error text.
    if (!config.setStoredText(section, key, *text)) {
        context.err << "error: " << config.lastError() << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int CommandSettings(CliContext& context)
{
    const QStringList& args = context.args;
    if (args.size() == 3 && args.first() == QLatin1String("get"))
        return GetSetting(context, args.at(1), args.at(2));
    if (args.size() == 4 && args.first() == QLatin1String("set"))
        return SetSetting(context, args.at(1), args.at(2), args.at(3));
    throw UsageError{kUsage};
}

const CommandInfo& SettingsCommand()
{
    static const CommandInfo info{"settings",
                                  CommandSettings,
                                  "settings get|set SECTION KEY [VALUE]  read or write a key of 系统设置.ini",
                                  {},
                                  "bidreview-cli settings get 功能设置 每日提示位置"};
    return info;
}

} // namespace bidreview::cli
