/*
 * Asks the prompter for a save path and appends the extension when the path lacks it.
 */
#include "shell/SaveFileChoice.h"

#include "core/Prompter.h"

namespace bidreview::ui {

QString ChooseExportFile(core::Prompter& prompter, const QString& caption, const QString& filter,
                         const QString& suggested, const QString& extension)
{
    QString path = prompter.chooseSaveFile(caption, filter, suggested);
    const QString suffix = QLatin1Char('.') + extension;
    // With extension "xls", "报价" becomes "报价.xls", "a.XLS" stays as it is, and a cancelled empty
    // path stays empty.
    if (!path.isEmpty() && !path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    return path;
}

} // namespace bidreview::ui
