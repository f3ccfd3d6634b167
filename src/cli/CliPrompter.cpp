/*
 * Implements CliPrompter's side of the engine's Prompter interface. Messages go to stderr on a
 * fresh line. Questions are answered by a fixed rule, and each answer is echoed. Progress scopes
 * nest through a caption stack. showLine rewrites one line in place only when stderr is a
 * terminal, and endLine closes that line before other output.
 */
#include "CliPrompter.h"

#include "Terminal.h"

namespace bidreview::cli {

CliPrompter::CliPrompter(QTextStream& err, bool matchByOrder)
    : m_err(err), m_matchByOrder(matchByOrder), m_terminal(StandardErrorIsTerminal())
{
}

core::Prompter::Answer CliPrompter::ask(const QString& question, bool)
{
    // A question is recognised as the order-matching question by its text containing that phrase.
    const bool orderQuestion = question.contains(QStringLiteral("按顺序"));
    // Yes only when every question is confirmed, or for the order question when order matching is
    // on; otherwise No.
    const Answer answer = m_confirmAll || (orderQuestion && m_matchByOrder) ? Answer::Yes : Answer::No;
    m_err << question << (answer == Answer::Yes ? " -> 是" : " -> 否") << "\n";
    return answer;
}

void CliPrompter::say(const QString& message)
{
    // Ends a progress line first, so the message starts at column 0.
    endLine();
    m_err << message << "\n";
    m_err.flush();
}

void CliPrompter::progressText(const QString& text)
{
    const QString caption = m_captions.isEmpty() ? QString() : m_captions.constLast() + QStringLiteral(": ");
    showLine(caption + text);
}

void CliPrompter::beginProgress(const QString& caption, int)
{
    m_captions << caption;
    showLine(caption);
}

void CliPrompter::stepProgress(int done, int total)
{
    const QString caption = m_captions.isEmpty() ? QString() : m_captions.constLast();
    // A total of 0 or less shows only the count done, for example "Import 7". With a total it
    // shows "Import 7/20".
    showLine(total > 0 ? QStringLiteral("%1 %2/%3").arg(caption).arg(done).arg(total)
                       : QStringLiteral("%1 %2").arg(caption).arg(done));
}

void CliPrompter::endProgress()
{
    // Nested scopes pop their caption. Only closing the outermost scope ends the line.
    if (!m_captions.isEmpty())
        m_captions.removeLast();
    if (m_captions.isEmpty())
        endLine();
}

void CliPrompter::showLine(const QString& line)
{
    // Without a terminal nothing is drawn. m_lineShown then stays false, so endLine writes nothing
    // either.
    if (!m_terminal)
        return;
    // Carriage return and erase to the end of the line: the line rewrites itself.
    m_err << "\r" << line << "\x1b[K";
    m_err.flush();
    m_lineShown = true;
}

void CliPrompter::endLine()
{
    if (!m_lineShown)
        return;
    m_err << "\n";
    m_err.flush();
    m_lineShown = false;
}

} // namespace bidreview::cli
