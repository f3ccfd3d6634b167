#include "core/SettingDefinitions.h"

namespace bidreview::core {

using namespace Qt::StringLiterals;

// Holds the settings table and two lookups into it: by SysSetting position, and by section and key
// as read from a file. The vector is built on the first call and lives for the rest of the
// program, so the references and pointers returned stay valid.
const std::vector<SettingDefinition>& KnownSettings()
{
    using Type = SettingDefinition::Type;
    const QString colors = u"颜色设置"_s;
    const QString appearance = u"界面设置"_s;
    const QString functions = u"功能设置"_s;
    // Entry order must match the SysSetting enum, as SettingDefinitionOf indexes by the enum's
    // value. An empty default, as for the three folders, is a null text.
    static const std::vector<SettingDefinition> definitions{
        {colors, u"奇数行颜色"_s, Type::Color, u"clCream"_s},
        {colors, u"偶数行颜色"_s, Type::Color, u"clWindow"_s},
        {colors, u"选择行颜色"_s, Type::Color, u"$00FFD9B3"_s},
        {colors, u"活动单元格颜色"_s, Type::Color, u"clBlue"_s},
        {colors, u"无效编辑列颜色"_s, Type::Color, u"clBlue"_s},
        {colors, u"选择节点颜色"_s, Type::Color, u"$00FF8080"_s},
        {colors, u"错误颜色"_s, Type::Color, u"clred"_s},
        {appearance, u"背景图片"_s, Type::Text, u"background.bmp"_s},
        {functions, u"每日提示"_s, Type::Boolean, u"1"_s},
        {functions, u"每日提示位置"_s, Type::Integer, u"0"_s},
        {functions, u"导入定额消耗量"_s, Type::Boolean, u"0"_s},
        {functions, u"评审清单编码及计量单位为空的清单"_s, Type::Boolean, u"0"_s},
        {functions, u"重新计算所有项目"_s, Type::Boolean, u"0"_s},
        {functions, u"检查晨曦设备费"_s, Type::Boolean, u"1"_s},
        {functions, u"XML文件导入基本目录"_s, Type::Text, {}},
        {functions, u"招标人目录"_s, Type::Text, {}},
        {functions, u"清单数据目录"_s, Type::Text, {}},
    };
    return definitions;
}

const SettingDefinition& SettingDefinitionOf(SysSetting setting)
{
    // at() throws std::out_of_range for a value past the table's end instead of reading outside
    // it.
    return KnownSettings().at(size_t(setting));
}

const SettingDefinition* FindSetting(const QString& section, const QString& key)
{
    // Both given names are trimmed and compared without case, and the first matching entry is
    // returned.
    for (const SettingDefinition& definition : KnownSettings())
        if (definition.section.compare(section.trimmed(), Qt::CaseInsensitive) == 0 &&
            definition.key.compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return &definition;
    return nullptr;
}

} // namespace bidreview::core
