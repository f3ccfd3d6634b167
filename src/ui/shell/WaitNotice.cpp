/*
 * A frameless tool window with one enlarged label. showNow() centres it, shows it on top and
 * pushes one round of painting through before returning, so it appears during work that blocks the
 * event loop.
 */
#include "shell/WaitNotice.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

namespace bidreview::ui {

WaitNotice::WaitNotice(QWidget* parent, const QString& text)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TfrmShowHint"));
    setWindowTitle(QStringLiteral("提示"));
    setFrameShape(QFrame::Box);
    // The id selector confines the background and border to this frame; the label, though also a
    // QFrame, does not match it.
    setStyleSheet(QStringLiteral("QFrame#TfrmShowHint { background: #fffbe6; border: 1px solid #d9b44a; }"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(28, 18, 28, 18);
    m_label = new QLabel(text, this);
    QFont font = m_label->font();
    font.setPointSize(font.pointSize() + 1);
    m_label->setFont(font);
    layout->addWidget(m_label);
    adjustSize();
}

void WaitNotice::showNow()
{
    adjustSize();
    const QWidget* anchor = parentWidget() ? parentWidget()->window() : nullptr;
    QRect area;
    // Centred over the parent's top-level window when that is visible, otherwise over the primary
    // screen's free area; with neither, it stays where it is.
    if (anchor && anchor->isVisible())
        area = anchor->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - rect().center());
    show();
    raise();
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString WaitNotice::text() const
{
    return m_label->text();
}

} // namespace bidreview::ui
