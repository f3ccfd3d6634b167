/*
 * Draws all of the program's pictures with QPainter instead of loading image files. Each glyph is
 * described in a 32 x 32 unit space. GlyphPixmap scales the painter by size/32, so one drawing
 * fills any pixel size, and GlyphIcon bundles several sizes into a QIcon. DrawGlyph chooses a
 * helper for each Glyph, and it passes the window and navigation glyphs on to DrawWindows and
 * DrawNavigation, which switch on the glyph again. The splash and background pictures are drawn at
 * fixed pixel sizes: a gradient, a faint grid, a translucent skyline and then the title text from
 * ApplicationTitle. The helpers set pen and brush themselves and never restore them, so every
 * drawing step has to set what it needs.
 */
#include "shell/ArtWork.h"

#include "shell/VersionInfo.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace bidreview::ui {

namespace {

const QColor kNavy(0x1f, 0x3a, 0x5f);
const QColor kBlue(0x2f, 0x6f, 0xb3);
const QColor kSky(0x5b, 0xa3, 0xe0);
const QColor kTeal(0x1f, 0x9e, 0x89);
const QColor kOrange(0xe8, 0x7d, 0x1e);
const QColor kRed(0xc8, 0x3a, 0x32);
const QColor kPaper(0xfd, 0xfd, 0xfb);
const QColor kGrey(0x6b, 0x76, 0x82);

// Several CJK families are listed in order, so whichever one is installed draws the Chinese text.
// Pixel size instead of point size keeps text in step with the 32-unit glyph grid and the fixed
// image sizes.
QFont UiFont(int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Microsoft YaHei"),
                      QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("SimHei")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// A sheet of a bill of quantities: paper with ruled rows, the motif of the program.
void DrawSheet(QPainter& p, const QRectF& r, const QColor& rule)
{
    p.setPen(QPen(QColor(0, 0, 0, 60), 1));
    p.setBrush(kPaper);
    p.drawRoundedRect(r, 3, 3);
    p.setPen(QPen(rule, 1.2));
    // Rules start 22% down the sheet and repeat every 14% until they come within half a step of
    // the bottom. For the NavItem sheet (top 4, height 24), top is 9.28 and step is 3.36, and the
    // limit is 26.32. That gives six rules: 9.28, 12.64, 16.0, 19.36, 22.72 and 26.08.
    const qreal top = r.top() + r.height() * 0.22;
    const qreal step = r.height() * 0.14;
    for (qreal y = top; y < r.bottom() - step * 0.5; y += step)
        p.drawLine(QPointF(r.left() + r.width() * 0.14, y), QPointF(r.right() - r.width() * 0.14, y));
    // A vertical rule at 42% of the width runs from the first ruled line to one step above the
    // bottom. It splits off a narrow left column.
    p.drawLine(QPointF(r.left() + r.width() * 0.42, top),
               QPointF(r.left() + r.width() * 0.42, r.bottom() - step));
}

// The tick is three points placed relative to at and scaled by size. It starts half a size to the
// left, dips to a low point, then rises to the upper right. Round caps and joins soften the ends
// of thick strokes.
void DrawCheck(QPainter& p, const QPointF& at, qreal size, const QColor& color, qreal width)
{
    QPainterPath tick;
    tick.moveTo(at + QPointF(-size * 0.5, 0));
    tick.lineTo(at + QPointF(-size * 0.12, size * 0.38));
    tick.lineTo(at + QPointF(size * 0.55, -size * 0.42));
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

void DrawArrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& color)
{
    p.setPen(QPen(color, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    const QPointF d = to - from;
    // The length is clamped to at least 1, so a zero-length arrow never divides by zero. u is the
    // unit direction and n is its normal.
    const qreal len = std::max(1.0, std::hypot(d.x(), d.y()));
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    // The head is a triangle. Its tip sits 2 units past to, and its base sits 5 units back with a
    // half-width of 4.5 along the normal, so it covers the end of the shaft.
    QPolygonF head{to + u * 2.0, to - u * 5.0 + n * 4.5, to - u * 5.0 - n * 4.5};
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(head);
}

// A back panel with a tab is drawn first, then a lighter, slanted front panel over it with the
// same pen.
void DrawFolder(QPainter& p)
{
    p.setPen(QPen(QColor(0x9a, 0x6b, 0x12), 1));
    p.setBrush(QColor(0xf2, 0xc1, 0x4e));
    QPainterPath back;
    back.moveTo(3, 8);
    back.lineTo(12, 8);
    back.lineTo(14, 11);
    back.lineTo(29, 11);
    back.lineTo(29, 27);
    back.lineTo(3, 27);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(0xf8, 0xd7, 0x7a));
    QPolygonF front{QPointF(6, 15), QPointF(31, 15), QPointF(28, 27), QPointF(3, 27)};
    p.drawPolygon(front);
}

void DrawCalculator(QPainter& p)
{
    p.setPen(QPen(kNavy, 1));
    p.setBrush(QColor(0x4a, 0x55, 0x63));
    p.drawRoundedRect(QRectF(7, 3, 18, 26), 3, 3);
    p.setBrush(QColor(0xc9, 0xe8, 0xc4));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(10, 6, 12, 5));
    // A 3 x 3 keypad with keys 4.3 units apart across and 4.8 down. Only the bottom-right key (row
    // 2, col 2) is orange.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            p.setBrush(row == 2 && col == 2 ? kOrange : QColor(0xe8, 0xec, 0xf0));
            p.drawRoundedRect(QRectF(10 + col * 4.3, 13.5 + row * 4.8, 3.2, 3.4), 0.8, 0.8);
        }
}

void DrawDoorQuit(QPainter& p)
{
    p.setPen(QPen(QColor(0x7a, 0x4a, 0x20), 1));
    p.setBrush(QColor(0xb5, 0x7a, 0x3c));
    p.drawRect(QRectF(6, 4, 13, 24));
    p.setBrush(QColor(0xf2, 0xd3, 0x9c));
    p.drawEllipse(QPointF(16, 16.5), 1.2, 1.2);
    // The arrow starts at the door knob and runs out past the door's right edge.
    DrawArrow(p, QPointF(17, 16), QPointF(29, 16), kRed);
}

void DrawPeople(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kSky);
    p.drawEllipse(QPointF(21, 10), 4.5, 4.5);
    p.drawRoundedRect(QRectF(14, 16, 14, 12), 6, 6);
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(12, 11), 5, 5);
    p.drawRoundedRect(QRectF(4, 18, 16, 12), 6, 6);
}

// The radial gradient is centred up and to the left of the circle, with a lighter colour there, so
// the badge looks lit from the corner. The text is centred in a box around the 13-unit circle.
void DrawRoundBadge(QPainter& p, const QColor& color, const QString& text)
{
    QRadialGradient g(QPointF(13, 11), 16);
    g.setColorAt(0, color.lighter(140));
    g.setColorAt(1, color);
    p.setPen(QPen(color.darker(130), 1));
    p.setBrush(g);
    p.drawEllipse(QPointF(16, 16), 13, 13);
    p.setPen(Qt::white);
    p.setFont(UiFont(19, true));
    p.drawText(QRectF(3, 2, 26, 28), Qt::AlignCenter, text);
}

void DrawBulb(QPainter& p)
{
    QRadialGradient g(QPointF(14, 10), 12);
    g.setColorAt(0, QColor(0xff, 0xf6, 0xb0));
    g.setColorAt(1, QColor(0xf5, 0xc2, 0x2b));
    p.setPen(QPen(QColor(0xb0, 0x85, 0x10), 1));
    p.setBrush(g);
    p.drawEllipse(QPointF(16, 12.5), 9, 9);
    p.setBrush(QColor(0x90, 0x98, 0xa3));
    p.drawRoundedRect(QRectF(12, 21, 8, 7), 1.5, 1.5);
    p.setPen(QPen(QColor(0x60, 0x66, 0x70), 1));
    p.drawLine(QPointF(12, 24), QPointF(20, 24));
}

// The lambda draws one window as a white rectangle with a 4-unit blue title bar. CloseAll adds a
// window behind the same front window that CloseWindow draws, and both then get a red cross. Any
// other glyph draws nothing here.
void DrawWindows(QPainter& p, Glyph glyph)
{
    auto window = [&p](const QRectF& r) {
        p.setPen(QPen(kNavy, 1));
        p.setBrush(Qt::white);
        p.drawRect(r);
        p.setBrush(kBlue);
        p.drawRect(QRectF(r.left(), r.top(), r.width(), 4));
    };
    switch (glyph) {
    case Glyph::Cascade:
        window(QRectF(3, 3, 17, 14));
        window(QRectF(8, 9, 17, 14));
        window(QRectF(13, 15, 16, 14));
        break;
    case Glyph::TileHorizontal:
        window(QRectF(3, 3, 26, 12));
        window(QRectF(3, 17, 26, 12));
        break;
    case Glyph::TileVertical:
        window(QRectF(3, 3, 12, 26));
        window(QRectF(17, 3, 12, 26));
        break;
    case Glyph::CloseWindow:
    case Glyph::CloseAll:
        if (glyph == Glyph::CloseAll)
            window(QRectF(2, 2, 20, 17));
        window(QRectF(7, 8, 22, 19));
        p.setPen(QPen(kRed, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(13, 16), QPointF(23, 24));
        p.drawLine(QPointF(23, 16), QPointF(13, 24));
        break;
    default:
        break;
    }
}

// The selected item moves the sheet 2 units left to make room for a red arrow pointing right. The
// header glyph is a blue rounded square with a white tick.
void DrawNavigation(QPainter& p, Glyph glyph)
{
    switch (glyph) {
    case Glyph::NavItem:
        DrawSheet(p, QRectF(7, 4, 18, 24), kSky);
        break;
    case Glyph::NavItemSelected:
        DrawSheet(p, QRectF(5, 4, 18, 24), QColor(0xf0, 0xa0, 0x60));
        DrawArrow(p, QPointF(18, 22), QPointF(29, 22), kRed);
        break;
    case Glyph::NavStage: {
        p.setPen(Qt::NoPen);
        p.setBrush(kTeal);
        QPolygonF chevron{QPointF(6, 6),   QPointF(17, 6), QPointF(26, 16),
                          QPointF(17, 26), QPointF(6, 26), QPointF(15, 16)};
        p.drawPolygon(chevron);
        break;
    }
    case Glyph::NavHeader:
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 5, 5);
        DrawCheck(p, QPointF(15.5, 16.5), 14, Qt::white, 3);
        break;
    default:
        break;
    }
}

// Every Glyph enumerator has a case, so any glyph added to the enum needs a branch here or it
// draws as an empty transparent pixmap.
void DrawGlyph(QPainter& p, Glyph glyph)
{
    switch (glyph) {
    case Glyph::Application:
        DrawSheet(p, QRectF(4, 2, 21, 27), kSky);
        DrawCheck(p, QPointF(20, 22), 13, kTeal, 3.4);
        break;
    case Glyph::NewProject:
        DrawSheet(p, QRectF(5, 2, 19, 26), kSky);
        p.setPen(Qt::NoPen);
        p.setBrush(kTeal);
        p.drawEllipse(QPointF(23, 23), 7.5, 7.5);
        p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(23, 19), QPointF(23, 27));
        p.drawLine(QPointF(19, 23), QPointF(27, 23));
        break;
    case Glyph::OpenProject:
        DrawFolder(p);
        break;
    case Glyph::Print:
        p.setPen(QPen(kGrey.darker(140), 1));
        p.setBrush(kPaper);
        p.drawRect(QRectF(9, 3, 14, 10));
        p.setBrush(QColor(0x8c, 0x96, 0xa3));
        p.drawRoundedRect(QRectF(3, 11, 26, 12), 2, 2);
        p.setBrush(kPaper);
        p.drawRect(QRectF(9, 19, 14, 10));
        p.setPen(QPen(kSky, 1));
        p.drawLine(QPointF(11, 23), QPointF(21, 23));
        p.drawLine(QPointF(11, 26), QPointF(19, 26));
        break;
    case Glyph::Calculator:
        DrawCalculator(p);
        break;
    case Glyph::Merge:
        DrawSheet(p, QRectF(2, 2, 11, 14), kSky);
        DrawSheet(p, QRectF(2, 17, 11, 13), kSky);
        DrawSheet(p, QRectF(20, 8, 10, 16), kTeal);
        DrawArrow(p, QPointF(13, 9), QPointF(19, 14), kOrange);
        DrawArrow(p, QPointF(13, 23), QPointF(19, 18), kOrange);
        break;
    case Glyph::Split:
        DrawSheet(p, QRectF(2, 8, 10, 16), kTeal);
        DrawSheet(p, QRectF(19, 2, 11, 14), kSky);
        DrawSheet(p, QRectF(19, 17, 11, 13), kSky);
        DrawArrow(p, QPointF(12, 14), QPointF(18, 9), kOrange);
        DrawArrow(p, QPointF(12, 18), QPointF(18, 23), kOrange);
        break;
    case Glyph::Quit:
        DrawDoorQuit(p);
        break;
    case Glyph::Users:
        DrawPeople(p);
        break;
    case Glyph::Help:
        DrawRoundBadge(p, kBlue, QStringLiteral("?"));
        break;
    case Glyph::About:
        DrawRoundBadge(p, kTeal, QStringLiteral("i"));
        break;
    case Glyph::UpdateInfo:
        DrawSheet(p, QRectF(5, 2, 20, 27), kSky);
        p.setPen(Qt::NoPen);
        p.setBrush(kOrange);
        p.drawEllipse(QPointF(23, 8), 6, 6);
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(23, 5), QPointF(23, 9));
        p.drawPoint(QPointF(23, 11.5));
        break;
    case Glyph::Hint:
        DrawBulb(p);
        break;
    case Glyph::Cascade:
    case Glyph::TileHorizontal:
    case Glyph::TileVertical:
    case Glyph::CloseWindow:
    case Glyph::CloseAll:
        DrawWindows(p, glyph);
        break;
    case Glyph::NavItem:
    case Glyph::NavItemSelected:
    case Glyph::NavStage:
    case Glyph::NavHeader:
        DrawNavigation(p, glyph);
        break;
    }
}

} // namespace

// The transparent fill keeps the space around each shape see-through. The scale maps the 32-unit
// drawing onto size pixels: size 64 doubles every coordinate, and size 16 halves it.
QPixmap GlyphPixmap(Glyph glyph, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size / 32.0, size / 32.0);
    DrawGlyph(p, glyph);
    return pixmap;
}

// Each size is drawn on its own, so small icons are rasterised from the shapes instead of shrunk
// from one large bitmap.
QIcon GlyphIcon(Glyph glyph)
{
    QIcon icon;
    for (int size : {16, 24, 32, 48})
        icon.addPixmap(GlyphPixmap(glyph, size));
    return icon;
}

// RGB32 has no alpha channel, so the gradient fill that follows has to cover every pixel first.
QImage DrawSplashPicture()
{
    QImage image(520, 300, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 520, 300);
    sky.setColorAt(0, QColor(0x17, 0x2f, 0x52));
    sky.setColorAt(0.55, QColor(0x1f, 0x4e, 0x86));
    sky.setColorAt(1, QColor(0x1a, 0x7a, 0x8c));
    p.fillRect(image.rect(), sky);

    // Faint blueprint grid: the program works on construction tenders.
    p.setPen(QPen(QColor(255, 255, 255, 18), 1));
    for (int x = 0; x < 520; x += 20)
        p.drawLine(x, 0, x, 300);
    for (int y = 0; y < 300; y += 20)
        p.drawLine(0, y, 520, y);

    // A skyline of buildings behind the sheets.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 26));
    const int heights[] = {70, 110, 86, 140, 96, 124, 64, 100};
    // Eight translucent buildings, each 22 pixels wide and spaced 27 apart from x = 300, ending at
    // x = 511. All their bottoms sit 40 pixels above the image bottom.
    for (int i = 0; i < 8; ++i)
        p.drawRect(QRect(300 + i * 27, 300 - 40 - heights[i], 22, heights[i]));

    // Three bid sheets fanned out, the front one checked.
    p.save();
    // Each sheet is drawn around the origin inside its own save/restore with a rotation of -12, -1
    // and then 10 degrees. Only the last one, drawn on top, gets sky-blue rules. The loop leaves
    // the rotation at zero, so rotate(10) lines the check up with that front sheet.
    p.translate(438, 128);
    p.scale(0.85, 0.85);
    for (int i = 0; i < 3; ++i) {
        p.save();
        p.rotate(-12 + i * 11);
        DrawSheet(p, QRectF(-44, -62, 88, 118), i == 2 ? kSky : QColor(0xb8, 0xc8, 0xda));
        p.restore();
    }
    p.rotate(10);
    DrawCheck(p, QPointF(16, 30), 44, kTeal, 9);
    p.restore();

    p.setPen(Qt::white);
    p.setFont(UiFont(34, true));
    p.drawText(QRect(34, 64, 340, 56), Qt::AlignLeft | Qt::AlignVCenter, ApplicationTitle());
    p.setPen(QColor(0xcf, 0xe3, 0xf5));
    p.setFont(UiFont(15, false));
    p.drawText(QRect(36, 120, 420, 26), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("工程量清单招标 · 评标辅助工作平台"));
    // A 100-pixel orange underline below the subtitle.
    p.setPen(QPen(kOrange, 3));
    p.drawLine(36, 156, 136, 156);
    p.setPen(QColor(0xa9, 0xc4, 0xde));
    p.setFont(UiFont(12, false));
    p.drawText(QRect(36, 166, 300, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Bill of Quantities Bid Review Assistant"));
    return image;
}

// Uses the same scheme as the splash for the 1280 x 800 background: a lighter vertical wash and a
// 32-pixel grid. It adds twelve buildings standing on the bottom edge and a semi-transparent title
// so it stays behind the inner windows.
QImage DrawBackgroundPicture()
{
    QImage image(1280, 800, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient wash(0, 0, 0, 800);
    wash.setColorAt(0, QColor(0xea, 0xf1, 0xf8));
    wash.setColorAt(1, QColor(0xc9, 0xda, 0xec));
    p.fillRect(image.rect(), wash);

    p.setPen(QPen(QColor(0x2f, 0x6f, 0xb3, 16), 1));
    for (int x = 0; x < 1280; x += 32)
        p.drawLine(x, 0, x, 800);
    for (int y = 0; y < 800; y += 32)
        p.drawLine(0, y, 1280, y);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2f, 0x6f, 0xb3, 22));
    const int heights[] = {160, 250, 200, 320, 230, 280, 150, 210, 260, 180, 300, 140};
    // The buildings are 38 pixels wide and 46 apart from x = 720, so the last one ends at x =
    // 1264.
    for (int i = 0; i < 12; ++i)
        p.drawRect(QRect(720 + i * 46, 800 - heights[i], 38, heights[i]));

    p.setPen(QColor(0x1f, 0x3a, 0x5f, 70));
    p.setFont(UiFont(64, true));
    p.drawText(QRect(80, 300, 900, 100), Qt::AlignLeft | Qt::AlignVCenter, ApplicationTitle());
    p.setFont(UiFont(24, false));
    p.drawText(QRect(84, 396, 900, 40), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("工程量清单招标 · 评标辅助工作平台"));
    return image;
}

} // namespace bidreview::ui
