#pragma once

#include <QString>
#include <stdexcept>

namespace bidreview::bidfile {

// A bid file that cannot be read or imported: undecodable bytes, malformed XML, a value that does not
// fit its column. The message is for diagnostics; users see the import's fixed message.
class BidFileError : public std::runtime_error
{
public:
    explicit BidFileError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }

    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace bidreview::bidfile
