/*
 * Sends progress text and bar values to widgets of the caller's window and repaints that window
 * after each change. Bar 0 is the overall bar and bar 1 the step bar; any other index only
 * repaints.
 */
#include "shell/InlineProgressPrompter.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

namespace bidreview::ui {

InlineProgressPrompter::InlineProgressPrompter(core::Prompter& inner, QLabel& text, QProgressBar& overall,
                                               QProgressBar& step)
    : m_inner(inner), m_text(text), m_bars{&overall, &step}
{
}

void InlineProgressPrompter::progressText(const QString& text)
{
    m_text.setText(text);
    repaint();
}

void InlineProgressPrompter::progressValue(int bar, int percent)
{
    if (bar == 0 || bar == 1)
        m_bars[bar]->setValue(qBound(0, percent, 100));
    repaint();
}

void InlineProgressPrompter::stepProgress(int done, int total)
{
    // Turns counts into a percent on the overall bar, so 3 of 8 gives 37. 100LL keeps 100 × done
    // from overflowing int. A total of zero or less changes nothing.
    if (total > 0)
        progressValue(0, static_cast<int>(100LL * done / total));
}

void InlineProgressPrompter::keepAlive()
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void InlineProgressPrompter::repaint()
{
    // Repaints the window at once instead of scheduling an update, so the change shows while the
    // work holds the event loop.
    m_text.window()->repaint();
    keepAlive();
}

} // namespace bidreview::ui
