#pragma once

#include <QString>

namespace bidreview::ui {

// The engine names file types as "description|pattern|description|pattern"; the file dialogs want
// "description (pattern);;description (pattern)". A filter already in that form is returned as it is.
QString QtFileFilter(const QString& filter);

} // namespace bidreview::ui
