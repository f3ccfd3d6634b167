#pragma once

#include <QString>

namespace bidreview::core {

// While it lives, what a library prints on the standard error goes into a buffer instead of the
// user's terminal, so that the program can show it in its own message (as the detail) or drop it.
// Only around short library calls: output of other threads in that time is taken too.
class StderrCapture final
{
  public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // What was printed so far.
    QString text() const;

  private:
    int m_saved = -1;
    int m_buffer = -1;
};

} // namespace bidreview::core
