#pragma once

class QApplication;

namespace bidreview::ui {

// Sets the application font explicitly so Chinese text renders the same on every machine.
void applyApplicationFont(QApplication& app);

} // namespace bidreview::ui
