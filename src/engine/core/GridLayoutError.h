#pragma once

#include <QString>
#include <stdexcept>

namespace bidreview::core {

// Why the layout file could not be used. The message is what the user is shown.
class GridLayoutError : public std::runtime_error
{
public:
    enum class Kind {
        Unreadable,  // missing file or no permission
        Malformed,   // not an XML document
        InvalidValue // a value of the wrong form, e.g. "Cannot convert value to bool"
    };

    GridLayoutError(Kind kind, const QString& message)
        : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message)
    {
    }

    Kind kind() const { return m_kind; }
    QString message() const { return m_message; }

private:
    Kind m_kind;
    QString m_message;
};

} // namespace bidreview::core
