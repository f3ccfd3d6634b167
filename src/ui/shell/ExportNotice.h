#pragma once

#include <QString>

class QWidget;

namespace bidreview::ui {

// Tells the user where an export went: the status bar of the window `from` is in (or, for a screen,
// of the main window) shows "已导出：PATH" with a button "打开所在文件夹", until the next export.
void ShowExportNotice(QWidget* from, const QString& path);

} // namespace bidreview::ui
