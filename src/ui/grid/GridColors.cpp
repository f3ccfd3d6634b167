#include "grid/GridColors.h"

#include "core/SettingsColor.h"
#include "core/SysConfig.h"

namespace bidreview::ui {

namespace {

GridColors& applicationColors()
{
    static GridColors colors;
    return colors;
}

} // namespace

QColor toQColor(core::SettingsColor color)
{
    return QColor(color.red(), color.green(), color.blue());
}

GridColors gridColorsFrom(const core::SysConfig& settings)
{
    GridColors colors;
    colors.primaryBand = toQColor(settings.oddRowColor());
    colors.secondaryBand = toQColor(settings.evenRowColor());
    colors.selection = toQColor(settings.selectedRowColor());
    colors.activeCell = toQColor(settings.activeCellColor());
    colors.readOnlyText = toQColor(settings.readOnlyCellFontColor());
    colors.selectedNode = toQColor(settings.selectedNodeColor());
    colors.error = toQColor(settings.errorColor());
    return colors;
}

const GridColors& defaultGridColors()
{
    return applicationColors();
}

void setDefaultGridColors(const GridColors& colors)
{
    applicationColors() = colors;
}

} // namespace bidreview::ui
