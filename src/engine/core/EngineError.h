#pragma once

#include <QString>
#include <stdexcept>

namespace bidreview::core {

// Every failure the engine reports: the database, a file, a bid file, the layout file. The message is
// the text the user is shown; the desktop turns it into one message box, the command line into one
// line on stderr.
class EngineError : public std::runtime_error
{
  public:
    explicit EngineError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }

    QString message() const { return m_message; }

  private:
    QString m_message;
};

// The user stopped a long operation; the unit of work in progress has been rolled back.
class OperationCancelled final : public EngineError
{
  public:
    OperationCancelled() : EngineError(QStringLiteral("操作已取消。")) {}
};

} // namespace bidreview::core
