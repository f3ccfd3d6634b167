#pragma once

#include <QString>

namespace bidreview::core {

class Prompter;

// One piece of long work on the prompter: begun with a caption and a number of steps, ended when the
// scope goes. step() is where the engine looks for the user's cancel, between two units of work.
class ProgressScope final
{
  public:
    ProgressScope(Prompter& prompter, const QString& caption, int total = 0);
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

    // Counts one step done, then throws OperationCancelled when the user asked to stop, so the unit
    // of work of the next step is never begun and the caller's own unit rolls back.
    void step();
    // Throws OperationCancelled when the user asked to stop.
    void throwIfCancelled();

  private:
    Prompter& m_prompter;
    int m_total;
    int m_done = 0;
};

} // namespace bidreview::core
