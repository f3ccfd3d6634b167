/*
 * Turns import events into calls on the prompter's two bars, keeping for each bar a count done, a
 * maximum and the last percentage shown. setUnitProjectCount and startStep reset a bar and show
 * 0%; the other calls move it on, and show passes a value on only when the whole percentage
 * changes.
 */
#include "bidfile/ImportProgress.h"

#include "core/EngineError.h"
#include "core/Prompter.h"

namespace bidreview::bidfile {

void ImportProgress::text(const QString& text)
{
    m_prompter.progressText(text);
    m_prompter.keepAlive();
}

void ImportProgress::setUnitProjectCount(int count)
{
    m_unitProjects = count;
    m_unitProjectsDone = 0;
    m_overallShown = -1;
    show(0, 0, count, m_overallShown);
}

// Between two unit projects is where the user's cancel is heard: the whole import is one unit of work
// and rolls back.
void ImportProgress::unitProjectDone()
{
    show(0, ++m_unitProjectsDone, m_unitProjects, m_overallShown);
    if (m_prompter.cancelRequested())
        throw core::OperationCancelled();
}

void ImportProgress::startStep(int maximum)
{
    m_stepMaximum = maximum;
    m_stepDone = 0;
    m_stepShown = -1;
    show(1, 0, maximum, m_stepShown);
}

void ImportProgress::raiseStepMaximum(int by)
{
    m_stepMaximum += by;
}

void ImportProgress::advanceStep()
{
    show(1, ++m_stepDone, m_stepMaximum, m_stepShown);
}

void ImportProgress::show(int bar, qint64 done, qint64 total, int& shown)
{
    // Example: 3 of 7 gives 300 / 7 = 42%; a zero total shows 0%, and a count above its total
    // stays at 100%.
    const int percent = total > 0 ? int(qMin<qint64>(100, done * 100 / total)) : 0;
    if (percent == shown)
        return;
    shown = percent;
    m_prompter.progressValue(bar, percent);
    m_prompter.keepAlive();
}

} // namespace bidreview::bidfile
