#pragma once

#include <QString>

namespace bidreview::core {

// Marks where a message of the program's own ends and what a library or the system said in its own
// words begins. The desktop shows the part after it as the message box's details; the command line
// prints the whole text.
inline const QString kErrorDetailMark = QStringLiteral("\n详细信息：");

// `message` followed by `detail` as its "详细信息" part (nothing when there is no detail).
inline QString WithErrorDetail(const QString& message, const QString& detail)
{
    const QString trimmed = detail.trimmed();
    return trimmed.isEmpty() ? message : message + kErrorDetailMark + trimmed;
}

} // namespace bidreview::core
