#include "CliPrompter.h"

namespace bidreview::cli {

core::Prompter::Answer CliPrompter::ask(const QString& question, bool)
{
    const bool orderQuestion = question.contains(QStringLiteral("按顺序"));
    const Answer answer = orderQuestion && m_matchByOrder ? Answer::Yes : Answer::No;
    m_err << question << (answer == Answer::Yes ? " -> 是" : " -> 否") << "\n";
    return answer;
}

void CliPrompter::say(const QString& message)
{
    m_err << message << "\n";
    m_err.flush();
}

} // namespace bidreview::cli
