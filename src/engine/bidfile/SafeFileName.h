#pragma once

#include <QString>

namespace bidreview::bidfile {

// A project name or typed text made fit to be a file name on every system the files travel to:
// characters Windows does not allow in names (<>:"/\|?*) and control characters become "_", and
// trailing dots and blanks, which Windows drops silently, are trimmed. May be empty.
QString SafeFileName(const QString& text);

} // namespace bidreview::bidfile
