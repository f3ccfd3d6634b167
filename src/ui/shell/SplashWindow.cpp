/*
 * A frameless, always-on-top window sized to the splash picture, with the version and date laid
 * over it and centred on the primary screen. showAndWait() paints it, then runs a local event loop
 * until the one-second timer fires. A click only hides the window; the wait goes on.
 */
#include "shell/SplashWindow.h"

#include "shell/ArtWork.h"
#include "shell/VersionInfo.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImageReader>
#include <QMouseEvent>
#include <QScreen>

namespace bidreview::ui {

namespace {

// A picture that cannot be read, whether missing or damaged, is replaced by the drawn built-in
// picture.
QPixmap LoadSplashPicture(const QString& path)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    if (!image.isNull())
        return QPixmap::fromImage(image);
    return QPixmap::fromImage(DrawSplashPicture());
}

QLabel* OverlayLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    // Mouse-transparent labels let clicks on the text reach the window's mousePressEvent.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setStyleSheet(QStringLiteral("color: #dbe8f5; background: transparent;"));
    return label;
}

} // namespace

SplashWindow::SplashWindow(const QString& picturePath, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    const QPixmap picture = LoadSplashPicture(picturePath);
    // The picture is fitted into 520 by 300 keeping its proportions: 1040 by 500 gives 520 by 250.
    const QSize size = picture.size().scaled(QSize(520, 300), Qt::KeepAspectRatio);
    setFixedSize(size);

    m_picture = new QLabel(this);
    m_picture->setGeometry(rect());
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setPixmap(picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    m_version = OverlayLabel(this, ProgramVersionText());
    m_date = OverlayLabel(this, ShortDateText(ProgramReleaseDate()));
    m_version->setGeometry(36, height() - 58, width() / 2, 22);
    m_date->setGeometry(36, height() - 34, width() / 2, 22);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_timer.setInterval(1000);
    m_timer.setSingleShot(false);
    // The repeating timer stops itself at its first timeout, so it fires only once.
    connect(&m_timer, &QTimer::timeout, this, [this] { m_timer.stop(); });
}

void SplashWindow::showAndWait()
{
    show();
    // Painting and processing events before the local loop starts makes the picture visible at
    // once.
    repaint();
    QApplication::processEvents();
    m_timer.start();
    QEventLoop loop;
    connect(&m_timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    loop.exec();
}

void SplashWindow::mousePressEvent(QMouseEvent* event)
{
    hide();
    event->accept();
}

} // namespace bidreview::ui
