#pragma once

#include <QString>

namespace bidreview::ui {

// Everything that differs between desktops lives behind these few calls.

// Starts the desktop's own calculator; false when none is installed or it would not start.
bool StartDesktopCalculator();

// Opens a file with the program the desktop associates with it; false when that failed.
bool OpenWithDefaultHandler(const QString& path);

// Preferred user-interface font families, best first.
QStringList PreferredFontFamilies();

} // namespace bidreview::ui
