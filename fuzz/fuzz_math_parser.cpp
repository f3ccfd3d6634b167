// The fee-formula parser on any text: it never crashes, and a result it calls good is a finite number.
#include "core/MathParser.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto variables = [](const QString& name) -> std::optional<long double> {
        if (name.startsWith(QLatin1Char('x')))
            return name.size() * 10.5L;
        return std::nullopt;
    };
    const bidreview::core::MathParseResult result = bidreview::core::MathParse(text, variables);
    if (result.failed ? result.value != 0 : !std::isfinite(result.value))
        std::abort();
    return 0;
}
