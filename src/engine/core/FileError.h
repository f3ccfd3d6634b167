#pragma once

#include "core/EngineError.h"

namespace bidreview::core {

// Raised when the operating system cannot give what a file operation needs; names the file.
class FileError : public EngineError
{
  public:
    FileError(const QString& message, const QString& path) : EngineError(message), m_path(path) {}

    QString path() const { return m_path; }

  private:
    QString m_path;
};

} // namespace bidreview::core
