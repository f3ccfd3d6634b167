#pragma once

#include <QString>
#include <pugixml.hpp>

namespace bidreview::bidfile {

// The consumption breakdown of an item as kept in HLXML: the item element without its attributes; each
// child (a quota entry) keeps only its "GCSL" attribute and loses its price composition (ZHDJZC);
// everything further down (the resources and their mixes) is kept as written.
QString ReducedConsumptionXml(pugi::xml_node item);

} // namespace bidreview::bidfile
