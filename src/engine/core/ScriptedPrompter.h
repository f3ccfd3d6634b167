#pragma once

#include "core/Prompter.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace bidreview::core {

// A prompter that answers from a script and records what was said: for the command line and tests.
class ScriptedPrompter final : public Prompter
{
  public:
    void inform(const QString& message) override { m_messages << message; }
    void warn(const QString& message) override { m_messages << message; }
    void error(const QString& message) override { m_messages << message; }
    Answer ask(const QString& question, bool withCancel = false) override;
    QString chooseOpenFile(const QString&, const QString&) override { return takeFile(); }
    QStringList chooseOpenFiles(const QString&, const QString&) override;
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return takeFile(); }
    QString chooseFolder(const QString&) override { return takeFile(); }
    void progressText(const QString& text) override { m_progress << text; }
    void progressValue(int, int) override {}
    void beginProgress(const QString& caption, int) override { m_scopes << caption; }
    void stepProgress(int, int) override { ++m_steps; }
    void endProgress() override {}
    // Cancels once `steps` steps of any scope are done (0: before the first step).
    bool cancelRequested() override { return m_cancelAfterSteps >= 0 && m_steps >= m_cancelAfterSteps; }

    // Answers given in order; when they run out, defaultAnswer is given.
    void queueAnswers(const QList<Answer>& answers) { m_answers += answers; }
    void setDefaultAnswer(Answer answer) { m_defaultAnswer = answer; }
    void queueFiles(const QStringList& files) { m_files += files; }
    void cancelAfterSteps(int steps) { m_cancelAfterSteps = steps; }
    // Called with every question before it is answered, e.g. to look at the state the engine is in.
    void onQuestion(std::function<void(const QString&)> hook) { m_onQuestion = std::move(hook); }

    const QStringList& messages() const { return m_messages; }
    const QStringList& questions() const { return m_questions; }
    const QStringList& progressTexts() const { return m_progress; }
    const QStringList& progressScopes() const { return m_scopes; }

  private:
    QString takeFile() { return m_files.isEmpty() ? QString() : m_files.takeFirst(); }

    QList<Answer> m_answers;
    Answer m_defaultAnswer = Answer::No;
    QStringList m_files;
    QStringList m_messages;
    QStringList m_questions;
    QStringList m_progress;
    QStringList m_scopes;
    int m_steps = 0;
    int m_cancelAfterSteps = -1;
    std::function<void(const QString&)> m_onQuestion;
};

} // namespace bidreview::core
