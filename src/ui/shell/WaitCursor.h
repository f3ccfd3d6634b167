#pragma once

#include <QGuiApplication>

namespace bidreview::ui {

// The hourglass for as long as the scope lasts, for work too short for a progress window.
class WaitCursor final
{
  public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace bidreview::ui
