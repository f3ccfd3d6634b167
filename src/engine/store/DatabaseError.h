#pragma once

#include "core/EngineError.h"

namespace bidreview::store {

// Raised for every failure of the database engine; carries the engine's own message.
class DatabaseError : public core::EngineError
{
  public:
    explicit DatabaseError(const QString& message, int code = 0) : core::EngineError(message), m_code(code) {}

    int code() const { return m_code; }

  private:
    int m_code;
};

} // namespace bidreview::store
