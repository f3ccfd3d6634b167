#pragma once

#include "core/SettingDefinitions.h"
#include "core/SettingsColor.h"

#include <QString>
#include <array>
#include <optional>

namespace bidreview::core {

// The workstation settings in 系统设置.ini. The colours and the consumption switch are read once, when
// the object is made; every other key is read from the file each time it is asked for, so a value
// another object wrote meanwhile is seen. Setters write at once and return false (see lastError) when
// the file cannot be written; the file is then left as it was.
class SysConfig final
{
  public:
    explicit SysConfig(QString path);
    SysConfig(const SysConfig&) = delete;
    SysConfig& operator=(const SysConfig&) = delete;

    QString path() const { return m_path; }
    QString lastError() const { return m_lastError; }

    SettingsColor oddRowColor() const { return color(SysSetting::OddRowColor); }
    SettingsColor evenRowColor() const { return color(SysSetting::EvenRowColor); }
    SettingsColor selectedRowColor() const { return color(SysSetting::SelectedRowColor); }
    SettingsColor activeCellColor() const { return color(SysSetting::ActiveCellColor); }
    SettingsColor readOnlyCellFontColor() const { return color(SysSetting::ReadOnlyCellFontColor); }
    SettingsColor selectedNodeColor() const { return color(SysSetting::SelectedNodeColor); }
    SettingsColor errorColor() const { return color(SysSetting::ErrorColor); }
    bool importConsumption() const { return m_importConsumption; }

    QString backgroundPicture() const { return readText(SysSetting::BackgroundPicture); }
    bool dailyHint() const { return readBool(SysSetting::DailyHint); }
    int dailyHintPosition() const { return readInt(SysSetting::DailyHintPosition); }
    bool reviewItemsWithoutCodeAndUnit() const { return readBool(SysSetting::ReviewItemsWithoutCodeAndUnit); }
    bool recalculateAllProjects() const { return readBool(SysSetting::RecalculateAllProjects); }
    bool checkChenxiEquipmentFee() const { return readBool(SysSetting::CheckChenxiEquipmentFee); }
    QString xmlImportBaseFolder() const { return readText(SysSetting::XmlImportBaseFolder); }
    QString tendererFolder() const { return readText(SysSetting::TendererFolder); }
    QString billDataFolder() const { return readText(SysSetting::BillDataFolder); }

    bool setColor(SysSetting setting, SettingsColor color);
    bool setImportConsumption(bool on);
    bool setBackgroundPicture(const QString& file) { return writeText(SysSetting::BackgroundPicture, file); }
    bool setDailyHint(bool on) { return writeBool(SysSetting::DailyHint, on); }
    bool setDailyHintPosition(int index)
    {
        return writeText(SysSetting::DailyHintPosition, QString::number(index));
    }
    bool setReviewItemsWithoutCodeAndUnit(bool on)
    {
        return writeBool(SysSetting::ReviewItemsWithoutCodeAndUnit, on);
    }
    bool setRecalculateAllProjects(bool on) { return writeBool(SysSetting::RecalculateAllProjects, on); }
    bool setCheckChenxiEquipmentFee(bool on) { return writeBool(SysSetting::CheckChenxiEquipmentFee, on); }
    bool setXmlImportBaseFolder(const QString& folder)
    {
        return writeText(SysSetting::XmlImportBaseFolder, folder);
    }
    bool setTendererFolder(const QString& folder) { return writeText(SysSetting::TendererFolder, folder); }
    bool setBillDataFolder(const QString& folder) { return writeText(SysSetting::BillDataFolder, folder); }

    // The folder a file dialog of that purpose (its caption) was last answered in; empty when none is
    // kept. Kept in their own section, one key per purpose.
    QString lastFolder(const QString& purpose) const;
    bool setLastFolder(const QString& purpose, const QString& folder);

    // Any key, as its text in the file; nothing when the file does not have it.
    std::optional<QString> storedText(const QString& section, const QString& key) const;
    // Writes any key's text as given (the program's own keys keep their meaning: see the typed setters).
    // Refuses names and values that would break the file's lines.
    bool setStoredText(const QString& section, const QString& key, const QString& value);

  private:
    SettingsColor color(SysSetting setting) const { return m_colors[size_t(setting)]; }
    SettingsColor readColor(SysSetting setting) const;
    QString readText(SysSetting setting) const;
    bool readBool(SysSetting setting) const;
    int readInt(SysSetting setting) const;
    bool writeText(SysSetting setting, const QString& value);
    bool writeBool(SysSetting setting, bool on)
    {
        return writeText(setting, on ? QStringLiteral("1") : QStringLiteral("0"));
    }

    QString m_path;
    QString m_lastError;
    std::array<SettingsColor, size_t(SysSetting::ErrorColor) + 1>
        m_colors{}; // the colour settings come first
    bool m_importConsumption = false;
};

} // namespace bidreview::core
