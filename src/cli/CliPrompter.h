#pragma once

#include "core/Prompter.h"

#include <QTextStream>

namespace bidreview::cli {

// The prompter of the commands that import bids: what the engine says goes to stderr at once, the
// question whether to match the structure by order gets the answer chosen on the command line, and
// every other question (the manual matching among them) is answered No. Nothing is chosen from files.
// Long work shows one progress line on stderr that rewrites itself, when stderr is a terminal.
class CliPrompter final : public core::Prompter
{
  public:
    explicit CliPrompter(QTextStream& err, bool matchByOrder = true);
    // For commands whose own command line is the confirmation (void): every question is answered Yes.
    void confirmEveryQuestion() { m_confirmAll = true; }

    void inform(const QString& message) override { say(message); }
    void warn(const QString& message) override { say(message); }
    void error(const QString& message) override { say(message); }
    Answer ask(const QString& question, bool withCancel = false) override;
    QString chooseOpenFile(const QString&, const QString&) override { return {}; }
    QStringList chooseOpenFiles(const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&) override { return {}; }
    void progressText(const QString& text) override;
    void progressValue(int, int) override {}
    void beginProgress(const QString& caption, int total) override;
    void stepProgress(int done, int total) override;
    void endProgress() override;
    // Ctrl+C ends the process; SQLite rolls back the transaction that was open.
    bool cancelRequested() override { return false; }

  private:
    void say(const QString& message);
    void showLine(const QString& line);
    void endLine();

    QTextStream& m_err;
    bool m_matchByOrder;
    bool m_confirmAll = false;
    bool m_terminal;
    QStringList m_captions; // of the open scopes, outermost first
    bool m_lineShown = false;
};

} // namespace bidreview::cli
