/*
 * Converts colours between the settings file's texts and SettingsColor. ParseColorText tries the
 * standard names, then the system names, then a number whose top byte NumberColor interprets.
 * ColorText writes a standard name when one matches exactly, otherwise eight hexadecimal digits
 * with a top byte of 00, so a system colour read from the file is written back as its plain value.
 */
#include "core/SettingsColor.h"

#include "core/IniDocument.h"

#include <array>

namespace bidreview::core {

namespace {

// One entry of the standard colour table. bgr uses the same byte order as SettingsColor::bgr, so
// matching is a plain integer comparison.
struct NamedColor
{
    const char* name;
    quint32 bgr;
};

// Named colours of the earlier program, blue-green-red; a value is written with its first name.
constexpr std::array kStandardColors{
    NamedColor{"clBlack", 0x000000},  NamedColor{"clMaroon", 0x000080},     NamedColor{"clGreen", 0x008000},
    NamedColor{"clOlive", 0x008080},  NamedColor{"clNavy", 0x800000},       NamedColor{"clPurple", 0x800080},
    NamedColor{"clTeal", 0x808000},   NamedColor{"clGray", 0x808080},       NamedColor{"clSilver", 0xC0C0C0},
    NamedColor{"clRed", 0x0000FF},    NamedColor{"clLime", 0x00FF00},       NamedColor{"clYellow", 0x00FFFF},
    NamedColor{"clBlue", 0xFF0000},   NamedColor{"clFuchsia", 0xFF00FF},    NamedColor{"clAqua", 0xFFFF00},
    NamedColor{"clWhite", 0xFFFFFF},  NamedColor{"clMoneyGreen", 0xC0DCC0}, NamedColor{"clSkyBlue", 0xF0CAA6},
    NamedColor{"clCream", 0xF0FBFF},  NamedColor{"clMedGray", 0xA4A0A0},    NamedColor{"clLtGray", 0xC0C0C0},
    NamedColor{"clDkGray", 0x808080},
};

// One Windows system colour: its name in the file, the index that encodes it as a number, and the
// fixed value it stands for here.
struct SystemColor
{
    const char* name;
    int index; // the Windows system colour number, stored as $FF0000nn
    SettingsColor color;
};

// No entry has index 25, so $FF000019 finds nothing and is refused.
constexpr std::array kSystemColors{
    SystemColor{"clScrollBar", 0, SettingsColor::fromRgb(200, 200, 200)},
    SystemColor{"clBackground", 1, SettingsColor::fromRgb(0, 0, 0)},
    SystemColor{"clActiveCaption", 2, SettingsColor::fromRgb(153, 180, 209)},
    SystemColor{"clInactiveCaption", 3, SettingsColor::fromRgb(191, 205, 219)},
    SystemColor{"clMenu", 4, SettingsColor::fromRgb(240, 240, 240)},
    SystemColor{"clWindow", 5, SettingsColor::fromRgb(255, 255, 255)},
    SystemColor{"clWindowFrame", 6, SettingsColor::fromRgb(100, 100, 100)},
    SystemColor{"clMenuText", 7, SettingsColor::fromRgb(0, 0, 0)},
    SystemColor{"clWindowText", 8, SettingsColor::fromRgb(0, 0, 0)},
    SystemColor{"clCaptionText", 9, SettingsColor::fromRgb(0, 0, 0)},
    SystemColor{"clActiveBorder", 10, SettingsColor::fromRgb(180, 180, 180)},
    SystemColor{"clInactiveBorder", 11, SettingsColor::fromRgb(244, 247, 252)},
    SystemColor{"clAppWorkSpace", 12, SettingsColor::fromRgb(171, 171, 171)},
    SystemColor{"clHighlight", 13, SettingsColor::fromRgb(0, 120, 215)},
    SystemColor{"clHighlightText", 14, SettingsColor::fromRgb(255, 255, 255)},
    SystemColor{"clBtnFace", 15, SettingsColor::fromRgb(240, 240, 240)},
    SystemColor{"clBtnShadow", 16, SettingsColor::fromRgb(160, 160, 160)},
    SystemColor{"clGrayText", 17, SettingsColor::fromRgb(109, 109, 109)},
    SystemColor{"clBtnText", 18, SettingsColor::fromRgb(0, 0, 0)},
    SystemColor{"clInactiveCaptionText", 19, SettingsColor::fromRgb(0, 0, 0)},
    SystemColor{"clBtnHighlight", 20, SettingsColor::fromRgb(255, 255, 255)},
    SystemColor{"cl3DDkShadow", 21, SettingsColor::fromRgb(105, 105, 105)},
    SystemColor{"cl3DLight", 22, SettingsColor::fromRgb(227, 227, 227)},
    SystemColor{"clInfoText", 23, SettingsColor::fromRgb(0, 0, 0)},
    SystemColor{"clInfoBk", 24, SettingsColor::fromRgb(255, 255, 225)},
    SystemColor{"clHotLight", 26, SettingsColor::fromRgb(0, 102, 204)},
    SystemColor{"clGradientActiveCaption", 27, SettingsColor::fromRgb(185, 209, 234)},
    SystemColor{"clGradientInactiveCaption", 28, SettingsColor::fromRgb(215, 228, 242)},
    SystemColor{"clMenuHighlight", 29, SettingsColor::fromRgb(51, 153, 255)},
    SystemColor{"clMenuBar", 30, SettingsColor::fromRgb(240, 240, 240)},
};

std::optional<SettingsColor> NamedColorOf(const QString& text)
{
    for (const NamedColor& named : kStandardColors)
        if (text.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            return SettingsColor{named.bgr};
    for (const SystemColor& system : kSystemColors)
        if (text.compare(QLatin1String(system.name), Qt::CaseInsensitive) == 0)
            return system.color;
    return std::nullopt;
}

std::optional<SettingsColor> NumberColor(qint64 number)
{
    // The cast keeps the low 32 bits, so a negative signed number wraps: -16777211 becomes
    // 0xFF000005, the clWindow entry (white).
    const quint32 value = quint32(number);
    // The top byte chooses the kind. 00 or 02 keep the low 24 bits as the colour, FF looks the low
    // 24 bits up as a system colour index, and anything else is refused. Example: 0x00FF8080 gives
    // bgr 0xFF8080, that is red 0x80, green 0x80 and blue 0xFF.
    switch (value >> 24) {
    case 0x00:
    case 0x02: // palette-relative colours carry their RGB all the same
        return SettingsColor{value & 0xFFFFFF};
    case 0xFF:
        for (const SystemColor& system : kSystemColors)
            if (quint32(system.index) == (value & 0xFFFFFF))
                return system.color;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<SettingsColor> ParseColorText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (const std::optional<SettingsColor> named = NamedColorOf(trimmed))
        return named;
    const std::optional<qint64> number = ParseIniInteger(trimmed);
    // Both the unsigned and the signed 32-bit reading of a colour number are accepted; a number
    // outside them would lose bits in NumberColor's cast.
    if (!number || *number < -0x80000000LL || *number > 0xFFFFFFFFLL)
        return std::nullopt;
    return NumberColor(*number);
}

QString ColorText(SettingsColor color)
{
    // Colours that share a value, such as 0xC0C0C0 or 0x808080, are written with the earlier name
    // in the table (clSilver, clGray).
    for (const NamedColor& named : kStandardColors)
        if (named.bgr == color.bgr)
            return QLatin1String(named.name);
    // The mask drops the top byte and the width-8 zero padding puts 00 back, so 0xFF8080 becomes
    // "$00FF8080"; toUpper yields the upper-case digits.
    return u'$' + QStringLiteral("%1").arg(color.bgr & 0xFFFFFF, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace bidreview::core
