/*
 * Brackets long work between beginProgress in the constructor and endProgress in the destructor.
 * The destructor also runs when step() throws OperationCancelled, so the prompter's progress is
 * closed on that path too.
 */
#include "core/ProgressScope.h"

#include "core/EngineError.h"
#include "core/Prompter.h"

namespace bidreview::core {

ProgressScope::ProgressScope(Prompter& prompter, const QString& caption, int total)
    : m_prompter(prompter), m_total(total)
{
    m_prompter.beginProgress(caption, total);
}

ProgressScope::~ProgressScope()
{
    m_prompter.endProgress();
}

void ProgressScope::step()
{
    // Reported before the cancel check, so the display shows the finished step even when the work
    // then stops.
    ++m_done;
    m_prompter.stepProgress(m_done, m_total);
    throwIfCancelled();
}

void ProgressScope::throwIfCancelled()
{
    if (m_prompter.cancelRequested())
        throw OperationCancelled();
}

} // namespace bidreview::core
