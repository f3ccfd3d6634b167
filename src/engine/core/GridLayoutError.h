#pragma once

#include "core/EngineError.h"

namespace bidreview::core {

// Why the layout file could not be used. The message is what the user is shown.
class GridLayoutError : public EngineError
{
  public:
    enum class Kind {
        Unreadable,  // missing file or no permission
        Malformed,   // not an XML document
        WrongRoot,   // an XML document, but not one of grid layouts
        InvalidValue // a value of the wrong form, e.g. "Cannot convert value to bool"
    };

    GridLayoutError(Kind kind, const QString& message) : EngineError(message), m_kind(kind) {}

    Kind kind() const { return m_kind; }

  private:
    Kind m_kind;
};

} // namespace bidreview::core
