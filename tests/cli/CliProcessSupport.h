#pragma once

#include "CliTestSupport.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

namespace clitest {

// The command-line program as a second window or a user's script runs it: a process of its own,
// against one home folder.
class CliProcess final
{
  public:
    CliProcess(const QString& home, const QStringList& args)
    {
        m_process.setProgram(QStringLiteral(BIDREVIEW_CLI_PROGRAM));
        m_process.setArguments(QStringList{QStringLiteral("--home"), home} + args);
        m_timer.start();
        m_process.start();
    }
    ~CliProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    // Without an event loop the state changes only while QProcess is given the chance to look.
    bool running()
    {
        if (m_process.state() != QProcess::NotRunning)
            m_process.waitForFinished(0);
        return m_process.state() != QProcess::NotRunning;
    }

    // Waits at most timeoutMs; a process still running then counts as failed (code -1).
    CliResult finish(int timeoutMs = 60000)
    {
        if (running() && !m_process.waitForFinished(timeoutMs))
            return {-1, {}, QStringLiteral("did not finish in time")};
        if (m_process.exitStatus() != QProcess::NormalExit)
            return {-1, {}, QStringLiteral("crashed")};
        m_elapsedMs = m_timer.elapsed();
        return {m_process.exitCode(), QString::fromUtf8(m_process.readAllStandardOutput()),
                QString::fromUtf8(m_process.readAllStandardError())};
    }
    // From the start to the end seen by finish().
    qint64 elapsedMs() const { return m_elapsedMs; }

  private:
    QProcess m_process;
    QElapsedTimer m_timer;
    qint64 m_elapsedMs = -1;
};

} // namespace clitest
