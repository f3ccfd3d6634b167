/*
 * Paints an MDI area with a picture stretched over its whole viewport, and falls back to the
 * standard painting when no picture is loaded.
 */
#include "shell/BackgroundMdiArea.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace bidreview::ui {

BackgroundMdiArea::BackgroundMdiArea(QWidget* parent) : QMdiArea(parent)
{
    setObjectName(QStringLiteral("ClientArea"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

bool BackgroundMdiArea::loadBackground(const QString& path)
{
    // The old picture is dropped first, so a missing or unreadable file leaves the area empty. A
    // failed read returns a null image.
    m_picture = QImage();
    if (QFileInfo(path).isFile()) {
        QImageReader reader(path);
        m_picture = reader.read();
    }
    viewport()->update();
    return hasBackground();
}

void BackgroundMdiArea::paintEvent(QPaintEvent* event)
{
    if (!hasBackground()) {
        QMdiArea::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Stretched to the viewport rectangle, without keeping the aspect ratio.
    painter.drawImage(viewport()->rect(), m_picture);
}

} // namespace bidreview::ui
