#pragma once

#include <QString>
#include <QStringList>

namespace bidreview::core {

// The one way the engine talks to the user: messages, questions, file choices and progress.
// The desktop program answers with message boxes and progress windows; the command line and
// the tests answer from a script.
class Prompter
{
  public:
    enum class Answer { Yes, No, Cancel };

    virtual ~Prompter() = default;

    // Information captioned "提示".
    virtual void inform(const QString& message) = 0;
    virtual void warn(const QString& message) = 0;
    virtual void error(const QString& message) = 0;
    // A yes/no question; withCancel adds a third answer.
    virtual Answer ask(const QString& question, bool withCancel = false) = 0;
    // File choices; an empty result means the user cancelled.
    virtual QString chooseOpenFile(const QString& caption, const QString& filter) = 0;
    virtual QStringList chooseOpenFiles(const QString& caption, const QString& filter) = 0;
    virtual QString chooseSaveFile(const QString& caption, const QString& filter,
                                   const QString& suggested) = 0;
    virtual QString chooseFolder(const QString& caption) = 0;

    // Progress of long work: a text and two bars (overall and current step), each 0..100.
    virtual void progressText(const QString& text) = 0;
    virtual void progressValue(int bar, int percent) = 0;
    // Lets the user's window repaint between steps.
    virtual void keepAlive() {}

    // Long work as a scope with a caption and a number of steps (0 when not known). Scopes nest: an
    // import inside a batch. Use ProgressScope rather than calling these directly.
    virtual void beginProgress(const QString& caption, int total) = 0;
    virtual void stepProgress(int done, int total) = 0;
    virtual void endProgress() = 0;
    // True once the user asked to stop. The engine asks between units of work, and the unit in
    // progress is rolled back (see ProgressScope::step).
    virtual bool cancelRequested() = 0;
};

} // namespace bidreview::core
