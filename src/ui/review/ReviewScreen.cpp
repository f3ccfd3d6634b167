/*
 * Base widget for review screens: it sets the screen's name and title, loads grid layouts when a
 * subclass asks, saves them from the destructor, and calls the subclass's opened on each show the
 * program itself makes.
 */
#include "review/ReviewScreen.h"

#include "grid/ScreenLayouts.h"
#include "shell/Messages.h"
#include "store/DataModule.h"

#include <QShowEvent>

namespace bidreview::ui {

ReviewScreen::ReviewScreen(ScreenContext context, const QString& formName, const QString& caption,
                           QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(formName);
    setWindowTitle(caption);
}

// Runs before QWidget deletes the children: every grid is still there to be saved.
ReviewScreen::~ReviewScreen()
{
    SaveGridLayouts(*this, m_context.data.home().gridLayoutPath());
}

ReviewPane* ReviewScreen::makePane(const ReviewPaneSetup& setup, QWidget* parent)
{
    return new ReviewPane(m_context, setup, parent);
}

void ReviewScreen::loadLayouts()
{
    QString error;
    if (!LoadGridLayouts(*this, m_context.data.home().gridLayoutPath(), &error))
        ShowError(this, error);
}

void ReviewScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as un-minimising; they do not open the
    // panes again.
    if (!event->spontaneous())
        opened();
}

} // namespace bidreview::ui
