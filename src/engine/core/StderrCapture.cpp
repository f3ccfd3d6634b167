#include "core/StderrCapture.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>

// Capturing needs an in-memory file to put in stderr's place; where the system has none, the library's
// lines stay on stderr and the detail is only its own error text.
#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>

namespace bidreview::core {

StderrCapture::StderrCapture()
{
    std::fflush(stderr);
    // In memory: a full disk must not silence the very message that tells of it.
    m_buffer = ::memfd_create("stderr-capture", MFD_CLOEXEC);
    m_saved = m_buffer < 0 ? -1 : ::dup(STDERR_FILENO);
    if (m_saved < 0 || ::dup2(m_buffer, STDERR_FILENO) < 0) {
        if (m_saved >= 0)
            ::close(m_saved);
        m_saved = -1;
    }
}

StderrCapture::~StderrCapture()
{
    if (m_saved >= 0) {
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    if (m_buffer >= 0)
        ::close(m_buffer);
}

QString StderrCapture::text() const
{
    if (m_saved < 0)
        return {};
    std::fflush(stderr);
    QByteArray bytes;
    char chunk[4096];
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(m_buffer, chunk, sizeof chunk, offset);
        if (got <= 0)
            break;
        bytes.append(chunk, got);
        offset += got;
    }
    return QString::fromLocal8Bit(bytes);
}

} // namespace bidreview::core

#else

namespace bidreview::core {

StderrCapture::StderrCapture() = default;
StderrCapture::~StderrCapture() = default;

QString StderrCapture::text() const
{
    return {};
}

} // namespace bidreview::core

#endif
