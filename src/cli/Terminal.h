#pragma once

namespace bidreview::cli {

// Whether standard error is a terminal, so a progress line may rewrite itself there; in a pipe or a
// log file it would only add noise.
bool StandardErrorIsTerminal();

} // namespace bidreview::cli
