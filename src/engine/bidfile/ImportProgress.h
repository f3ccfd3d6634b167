#pragma once

#include <QString>

namespace bidreview::core {
class Prompter;
}

namespace bidreview::bidfile {

// Progress of one import on the prompter's two bars: bar 0 over the unit projects of the file, bar 1
// within the current step (a division, a measure group, a price list). The prompter only hears of a
// bar when its percentage changes, so a long list costs at most a hundred updates.
class ImportProgress final
{
  public:
    explicit ImportProgress(core::Prompter& prompter) : m_prompter(prompter) {}

    void text(const QString& text);

    void setUnitProjectCount(int count);
    void unitProjectDone();

    void startStep(int maximum);
    void raiseStepMaximum(int by);
    void advanceStep();

  private:
    void show(int bar, qint64 done, qint64 total, int& shown);

    core::Prompter& m_prompter;
    int m_unitProjects = 0;
    int m_unitProjectsDone = 0;
    int m_overallShown = -1;
    int m_stepMaximum = 0;
    int m_stepDone = 0;
    int m_stepShown = -1;
};

} // namespace bidreview::bidfile
