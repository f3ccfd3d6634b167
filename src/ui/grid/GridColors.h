#pragma once

#include <QColor>

namespace bidreview::core {
class SysConfig;
struct SettingsColor;
} // namespace bidreview::core

namespace bidreview::ui {

// The colours every grid is drawn with; the settings file's 颜色设置 section fills them.
struct GridColors
{
    QColor primaryBand{255, 251, 240};     // 奇数行颜色, clCream
    QColor secondaryBand{255, 255, 255};   // 偶数行颜色, clWindow
    QColor selection{0xB3, 0xD9, 0xFF};    // 选择行颜色, $00FFD9B3
    QColor activeCell{0, 0, 255};          // 活动单元格颜色, clBlue
    QColor readOnlyText{0, 0, 255};        // 无效编辑列颜色, clBlue
    QColor selectedNode{0x80, 0x80, 0xFF}; // 选择节点颜色, $00FF8080
    QColor error{255, 0, 0};               // 错误颜色, clred
};

QColor ToQColor(core::SettingsColor color);
GridColors GridColorsFrom(const core::SysConfig& settings);

// The colours new grids take. The main window sets them once from the settings object.
const GridColors& DefaultGridColors();
void SetDefaultGridColors(const GridColors& colors);

} // namespace bidreview::ui
