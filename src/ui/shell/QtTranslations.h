#pragma once

class QCoreApplication;

namespace bidreview::ui {

// Installs Qt's own Chinese texts (qtbase_zh_CN.qm from Qt's translations folder), so standard buttons
// and file dialogs read 是/否/确定/取消/打开 like the rest of the program. A machine without the file
// keeps Qt's English words: false then, and nothing else changes.
bool InstallQtTranslations(QCoreApplication& app);

} // namespace bidreview::ui
