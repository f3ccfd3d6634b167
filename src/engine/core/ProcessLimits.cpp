/*
 * On Unix, turns off core dumps every time, then caps the address space at memoryBytes unless
 * sanitizers are compiled in or the value is not positive. On other systems it does nothing.
 */
#include "core/ProcessLimits.h"

#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#endif

namespace bidreview::core {

namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC marks AddressSanitizer with __SANITIZE_ADDRESS__; Clang is queried through __has_feature.
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

} // namespace

void LimitThisProcess(qint64 memoryBytes)
{
#if defined(Q_OS_UNIX)
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (kSanitized || memoryBytes <= 0)
        return;
    const rlimit memory{rlim_t(memoryBytes), rlim_t(memoryBytes)};
    setrlimit(RLIMIT_AS, &memory);
#else
    Q_UNUSED(memoryBytes);
    Q_UNUSED(kSanitized);
#endif
}

} // namespace bidreview::core
