#pragma once

#include <QString>

namespace bidreview::core {
class Prompter;
}

namespace bidreview::ui {

// The file an export writes, asked for with the prompter; the extension (without the dot) is added when
// the user typed a name without it. Empty when the user cancelled.
QString ChooseExportFile(core::Prompter& prompter, const QString& caption, const QString& filter,
                         const QString& suggested, const QString& extension);

} // namespace bidreview::ui
