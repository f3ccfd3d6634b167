#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace bidreview::core {

// A colour of the settings file, held as 0x00BBGGRR: the byte order of its "$00BBGGRR" texts.
struct SettingsColor
{
    quint32 bgr = 0;

    static constexpr SettingsColor fromRgb(int red, int green, int blue)
    {
        return {quint32(red & 0xFF) | quint32(green & 0xFF) << 8 | quint32(blue & 0xFF) << 16};
    }
    constexpr int red() const { return int(bgr & 0xFF); }
    constexpr int green() const { return int(bgr >> 8 & 0xFF); }
    constexpr int blue() const { return int(bgr >> 16 & 0xFF); }
    friend constexpr bool operator==(SettingsColor a, SettingsColor b) { return a.bgr == b.bgr; }
};

// Reads a colour name ("clCream", "clred": case ignored) or a number ("$00FF8080", decimal). Windows
// system colours ("clWindow", "$FF000005") become their usual Windows values, as the engine has no palette.
// Nothing for any other text.
std::optional<SettingsColor> ParseColorText(const QString& text);

// The name of one of the standard colours ("clBlue"), otherwise "$00BBGGRR" in upper-case hexadecimal.
QString ColorText(SettingsColor color);

} // namespace bidreview::core
