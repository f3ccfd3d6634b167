#pragma once

#include <QString>
#include <stdexcept>

namespace bidreview::store {

// Raised for every failure of the database engine; carries the engine's own message.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString& message, int code = 0)
        : std::runtime_error(message.toStdString()), m_message(message), m_code(code)
    {
    }

    QString message() const { return m_message; }
    int code() const { return m_code; }

private:
    QString m_message;
    int m_code;
};

} // namespace bidreview::store
