#include "core/ScriptedPrompter.h"

namespace bidreview::core {

// The question is recorded and the hook run before an answer is taken. A scripted Cancel becomes
// No when withCancel is false.
Prompter::Answer ScriptedPrompter::ask(const QString& question, bool withCancel)
{
    m_questions << question;
    if (m_onQuestion)
        m_onQuestion(question);
    Answer answer = m_answers.isEmpty() ? m_defaultAnswer : m_answers.takeFirst();
    if (answer == Answer::Cancel && !withCancel)
        answer = Answer::No;
    return answer;
}

QStringList ScriptedPrompter::chooseOpenFiles(const QString&, const QString&)
{
    // All queued files are handed over at once and the queue is emptied, unlike the single
    // choosers, which take one each.
    const QStringList files = m_files;
    m_files.clear();
    return files;
}

} // namespace bidreview::core
