#pragma once

#include <QByteArray>

namespace bidreview::bidfile {

// pugixml writes a character reference as the character it names and ends every value at a NUL, so
// "&#0;" would cut a value short without a word, and a reference to no character at all (a surrogate,
// a number beyond U+10FFFF) would become bytes that are no UTF-8. Raises BidFileError naming the line
// and byte offset of the first such reference in an attribute value or element text; comments, CDATA
// sections and processing instructions keep references as written, so none counts there.
void RefuseReferencesToNoCharacter(const QByteArray& utf8);

} // namespace bidreview::bidfile
