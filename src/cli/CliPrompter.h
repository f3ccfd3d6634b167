#pragma once

#include "core/Prompter.h"

#include <QTextStream>

namespace bidreview::cli {

// The prompter of the commands that import bids: what the engine says goes to stderr at once, the
// question whether to match the structure by order gets the answer chosen on the command line, and
// every other question (the manual matching among them) is answered No. Nothing is chosen from files.
class CliPrompter final : public core::Prompter
{
  public:
    explicit CliPrompter(QTextStream& err, bool matchByOrder = true)
        : m_err(err), m_matchByOrder(matchByOrder)
    {
    }

    void inform(const QString& message) override { say(message); }
    void warn(const QString& message) override { say(message); }
    void error(const QString& message) override { say(message); }
    Answer ask(const QString& question, bool withCancel = false) override;
    QString chooseOpenFile(const QString&, const QString&) override { return {}; }
    QStringList chooseOpenFiles(const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&) override { return {}; }
    void progressText(const QString&) override {}
    void progressValue(int, int) override {}

  private:
    void say(const QString& message);

    QTextStream& m_err;
    bool m_matchByOrder;
};

} // namespace bidreview::cli
