// The amount-cell calculator on any text: a value is finite, and every refusal is one of its two messages.
#include "core/CellExpression.h"
#include "core/EngineError.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        if (!std::isfinite(bidreview::core::EvaluateCellExpression(text)))
            std::abort();
    } catch (const bidreview::core::EngineError& e) {
        if (e.message() != QStringLiteral("括号不匹配！") &&
            e.message() != QStringLiteral("计算式有错，请检查更正！"))
            std::abort();
    }
    return 0;
}
