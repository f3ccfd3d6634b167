#pragma once

#include <QString>
#include <stdexcept>

namespace bidreview::core {

// Raised when the operating system cannot give what a file operation needs; names the file.
class FileError : public std::runtime_error
{
public:
    FileError(const QString& message, const QString& path)
        : std::runtime_error(message.toStdString()), m_message(message), m_path(path)
    {
    }

    QString message() const { return m_message; }
    QString path() const { return m_path; }

private:
    QString m_message;
    QString m_path;
};

} // namespace bidreview::core
