#pragma once

#include <QtGlobal>

namespace bidreview::core {

// Caps the memory this process may take (its address space) and turns off core dumps, for a process
// that reads an untrusted file. Where the system offers no such limit, or the sanitizers need the
// address space, nothing happens: the caller's time limit still holds.
void LimitThisProcess(qint64 memoryBytes);

} // namespace bidreview::core
