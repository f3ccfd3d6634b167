#pragma once

#include "core/GridColumn.h"

#include <pugixml.hpp>

namespace bidreview::core {

// Reads one `Col` element. Elements that are missing leave the descriptor's default;
// an `IsSum` that is no boolean word raises GridLayoutError "Cannot convert value to bool".
GridColumn ReadGridColumn(const pugi::xml_node& col);
// Writes the ten value elements of a descriptor under `col`, in the file's order.
void WriteGridColumn(pugi::xml_node col, const GridColumn& column);

// The value forms of the file, exposed for the settings dialog and tests.
// "-1", any non-zero number or "True" read true; "0" or "False" false; anything else keeps `fallback`.
bool ReadFlagText(const QString& text, bool fallback);
// First letter T or Y true, F or N false (case ignored); anything else raises GridLayoutError.
bool ReadWordBool(const QString& text);

} // namespace bidreview::core
