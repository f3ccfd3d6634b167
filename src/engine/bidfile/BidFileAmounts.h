#pragma once

#include "bidfile/RawXml.h"
#include "bidfile/TextEdits.h"

#include <QString>
#include <string_view>

namespace bidreview::bidfile {

// Readings and writings of amounts shared by the split and the merge of bid files.

// The equipment amount of a unit project: the sum of quantity x price over the rows of its ysjg → sb.
double EquipmentAmount(const RawXml& xml, const RawElement& unit);
// A single or unit project's own amount: "gczj" in the first amount layout, "je" in the second.
double OwnAmount(const RawXml& xml, const RawElement& node);
// The attribute's value as a whole number; raises core::EngineError naming it when it is none.
qint64 WholeNumber(const RawXml& xml, const RawElement& element, std::string_view lowerName);
double NumberOf(const RawXml& xml, const RawElement& element, std::string_view lowerName);

// Amount texts: two decimals, zero kept; or plain, as few digits as the value needs.
QString TwoDecimals(double value);
QString PlainAmount(double value);

} // namespace bidreview::bidfile
