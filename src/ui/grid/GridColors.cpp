/*
 * Builds grid colours from the system settings and keeps one application-wide GridColors.
 * DefaultGridColors returns it and SetDefaultGridColors replaces it.
 */
#include "grid/GridColors.h"

#include "core/SettingsColor.h"
#include "core/SysConfig.h"

namespace bidreview::ui {

namespace {

GridColors& ApplicationColors()
{
    // Default-constructed on first use, until SetDefaultGridColors is called.
    static GridColors colors;
    return colors;
}

} // namespace

QColor ToQColor(core::SettingsColor color)
{
    // Only red, green and blue are carried over; alpha stays opaque.
    return QColor(color.red(), color.green(), color.blue());
}

GridColors GridColorsFrom(const core::SysConfig& settings)
{
    GridColors colors;
    colors.primaryBand = ToQColor(settings.oddRowColor());
    colors.secondaryBand = ToQColor(settings.evenRowColor());
    colors.selection = ToQColor(settings.selectedRowColor());
    colors.activeCell = ToQColor(settings.activeCellColor());
    colors.readOnlyText = ToQColor(settings.readOnlyCellFontColor());
    colors.selectedNode = ToQColor(settings.selectedNodeColor());
    colors.error = ToQColor(settings.errorColor());
    return colors;
}

const GridColors& DefaultGridColors()
{
    return ApplicationColors();
}

void SetDefaultGridColors(const GridColors& colors)
{
    // Views that already copied the colours into their palettes, such as FrozenColumnsView in its
    // constructor, keep the old ones.
    ApplicationColors() = colors;
}

} // namespace bidreview::ui
