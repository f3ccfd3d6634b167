#pragma once

#include <QString>
#include <vector>

namespace bidreview::core {

// The keys of the settings file the program itself reads, with their defaults as file texts.
struct SettingDefinition
{
    enum class Type { Color, Text, Boolean, Integer };

    QString section;
    QString key;
    Type type;
    QString defaultText;
};

// The program's settings, in the order of KnownSettings().
enum class SysSetting {
    OddRowColor,                   // 颜色设置/奇数行颜色
    EvenRowColor,                  // 颜色设置/偶数行颜色
    SelectedRowColor,              // 颜色设置/选择行颜色
    ActiveCellColor,               // 颜色设置/活动单元格颜色
    ReadOnlyCellFontColor,         // 颜色设置/无效编辑列颜色
    SelectedNodeColor,             // 颜色设置/选择节点颜色
    ErrorColor,                    // 颜色设置/错误颜色
    BackgroundPicture,             // 界面设置/背景图片
    DailyHint,                     // 功能设置/每日提示
    DailyHintPosition,             // 功能设置/每日提示位置
    ImportConsumption,             // 功能设置/导入定额消耗量
    ReviewItemsWithoutCodeAndUnit, // 功能设置/评审清单编码及计量单位为空的清单
    RecalculateAllProjects,        // 功能设置/重新计算所有项目
    CheckChenxiEquipmentFee,       // 功能设置/检查晨曦设备费
    XmlImportBaseFolder,           // 功能设置/XML文件导入基本目录
    TendererFolder,                // 功能设置/招标人目录
    BillDataFolder,                // 功能设置/清单数据目录
};

const std::vector<SettingDefinition>& KnownSettings();
const SettingDefinition& SettingDefinitionOf(SysSetting setting);
// The definition of that key (names compared as the file compares them), or nullptr.
const SettingDefinition* FindSetting(const QString& section, const QString& key);

} // namespace bidreview::core
