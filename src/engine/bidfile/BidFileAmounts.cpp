/*
 * Reads amounts and whole numbers from the attributes of a raw XML element, and formats amounts as
 * text. Each reader looks attributes up by lower-case name and parses them through the core number
 * helpers.
 */
#include "bidfile/BidFileAmounts.h"

#include "core/EngineError.h"
#include "core/NumberParse.h"
#include "core/NumberText.h"

namespace bidreview::bidfile {

double NumberOf(const RawXml& xml, const RawElement& element, std::string_view lowerName)
{
    return core::ParseFloat(xml.value(element, lowerName));
}

double EquipmentAmount(const RawXml& xml, const RawElement& unit)
{
    // The rows are the children of the unit's ysjg → sb element, and each adds sl × dj. Two rows
    // of 2 × 10 and 3 × 5 give 35.
    const RawElement equipment = xml.firstChild(xml.firstChild(unit, "ysjg"), "sb");
    double sum = 0;
    for (const RawElement& row : xml.children(equipment))
        sum += NumberOf(xml, row, "sl") * NumberOf(xml, row, "dj");
    return sum;
}

double OwnAmount(const RawXml& xml, const RawElement& node)
{
    // Whether gczj is present, not its value, selects the layout.
    return NumberOf(xml, node, xml.hasAttribute(node, "gczj") ? "gczj" : "je");
}

qint64 WholeNumber(const RawXml& xml, const RawElement& element, std::string_view lowerName)
{
    const QString text = xml.value(element, lowerName).trimmed();
    bool ok = false;
    // The text is trimmed first, so surrounding spaces pass. An empty text or a decimal such as
    // "12.0" fails, and the error names the element and the attribute in upper case.
    const qint64 number = text.toLongLong(&ok);
    if (!ok)
        throw core::EngineError(
            QStringLiteral("%1 的属性 %2 的值“%3”不是整数")
                .arg(QString::fromUtf8(xml.name(element)),
                     QString::fromLatin1(lowerName.data(), qsizetype(lowerName.size())).toUpper(), text));
    return number;
}

QString TwoDecimals(double value)
{
    return core::FormatDecimals(2, value, true);
}

QString PlainAmount(double value)
{
    return core::FloatText(core::CutToFifteenDigits(value));
}

} // namespace bidreview::bidfile
