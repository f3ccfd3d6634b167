#pragma once

class QApplication;

namespace bidreview::ui {

// Sets the application font explicitly so Chinese text renders the same on every machine:
// "Noto Sans CJK SC" on Linux, "Microsoft YaHei" on Windows, the first of the fallbacks otherwise.
void ApplyApplicationFont(QApplication& app);

} // namespace bidreview::ui
