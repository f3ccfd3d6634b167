#pragma once

#include "core/Prompter.h"

#include <QList>
#include <QStringList>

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

    // Answers given in order; when they run out, defaultAnswer is given.
    void queueAnswers(const QList<Answer>& answers) { m_answers += answers; }
    void setDefaultAnswer(Answer answer) { m_defaultAnswer = answer; }
    void queueFiles(const QStringList& files) { m_files += files; }

    const QStringList& messages() const { return m_messages; }
    const QStringList& questions() const { return m_questions; }
    const QStringList& progressTexts() const { return m_progress; }

private:
    QString takeFile() { return m_files.isEmpty() ? QString() : m_files.takeFirst(); }

    QList<Answer> m_answers;
    Answer m_defaultAnswer = Answer::No;
    QStringList m_files;
    QStringList m_messages;
    QStringList m_questions;
    QStringList m_progress;
};

} // namespace bidreview::core
