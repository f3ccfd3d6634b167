#pragma once

#include "core/EngineError.h"

namespace bidreview::bidfile {

// A bid file that cannot be read or imported: undecodable bytes, malformed XML, a value that does not
// fit its column. The message is for diagnostics; users see the import's fixed message.
class BidFileError : public core::EngineError
{
  public:
    explicit BidFileError(const QString& message) : core::EngineError(message) {}
};

} // namespace bidreview::bidfile
