#pragma once

#include "core/Prompter.h"

class QLabel;
class QProgressBar;

namespace bidreview::ui {

// For windows that show the progress of their own work: the engine's progress goes to a text and two
// bars of that window, everything else (messages, questions, file choices) to the program's prompter.
// The program's prompter does not hear of the progress, or its own progress window would open over
// this one.
class InlineProgressPrompter final : public core::Prompter
{
  public:
    InlineProgressPrompter(core::Prompter& inner, QLabel& text, QProgressBar& overall, QProgressBar& step);

    void inform(const QString& message) override { m_inner.inform(message); }
    void warn(const QString& message) override { m_inner.warn(message); }
    void error(const QString& message) override { m_inner.error(message); }
    Answer ask(const QString& question, bool withCancel) override
    {
        return m_inner.ask(question, withCancel);
    }
    QString chooseOpenFile(const QString& caption, const QString& filter) override
    {
        return m_inner.chooseOpenFile(caption, filter);
    }
    QStringList chooseOpenFiles(const QString& caption, const QString& filter) override
    {
        return m_inner.chooseOpenFiles(caption, filter);
    }
    QString chooseSaveFile(const QString& caption, const QString& filter, const QString& suggested) override
    {
        return m_inner.chooseSaveFile(caption, filter, suggested);
    }
    QString chooseFolder(const QString& caption) override { return m_inner.chooseFolder(caption); }

    void progressText(const QString& text) override;
    void progressValue(int bar, int percent) override;
    // Scopes are shown on the window's own bars: its caption stays.
    void beginProgress(const QString&, int) override {}
    void stepProgress(int done, int total) override;
    void endProgress() override {}
    bool cancelRequested() override { return false; }
    // Paints the window between steps; the user's clicks wait until the work is over.
    void keepAlive() override;

  private:
    void repaint();

    core::Prompter& m_inner;
    QLabel& m_text;
    QProgressBar* m_bars[2];
};

} // namespace bidreview::ui
