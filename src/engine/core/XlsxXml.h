#pragma once

#include <QString>
#include <pugixml.hpp>

namespace bidreview::core {

// The XML helpers the .xlsx reader's parts share.

[[noreturn]] void FailXlsx(const QString& path, const QString& why);

// Element names without their namespace prefix.
bool Named(pugi::xml_node node, const char* local);
pugi::xml_node Child(pugi::xml_node parent, const char* local);

// The text of a shared or inline string: its <t> or the <t> of every run.
QString StringItem(pugi::xml_node item);

} // namespace bidreview::core
