#pragma once

#include <QIcon>
#include <QImage>

namespace bidreview::ui {

// The program's pictures are drawn in code so the program folder can be rebuilt from the
// executable alone and the pictures stay sharp at any scale.

QImage DrawSplashPicture();     // 520 x 300, written as "splash.bmp" when that file is missing
QImage DrawBackgroundPicture(); // 1280 x 800, written as the background picture when missing

enum class Glyph {
    Application,
    NewProject,
    OpenProject,
    Print,
    Calculator,
    Merge,
    Split,
    Quit,
    Users,
    Help,
    UpdateInfo,
    Hint,
    About,
    Cascade,
    TileHorizontal,
    TileVertical,
    CloseWindow,
    CloseAll,
    NavItem,
    NavItemSelected,
    NavStage,
    NavHeader,
};

QIcon GlyphIcon(Glyph glyph);
QPixmap GlyphPixmap(Glyph glyph, int size);

} // namespace bidreview::ui
