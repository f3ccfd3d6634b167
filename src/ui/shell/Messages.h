#pragma once

#include <QString>

class QWidget;

namespace bidreview::ui {

// Every message of the program is a box captioned "提示"; these keep the caption and icons uniform.
void showInformation(QWidget* parent, const QString& text);
void showWarning(QWidget* parent, const QString& text);
void showError(QWidget* parent, const QString& text);
// Yes/No question; true only for Yes.
bool askYesNo(QWidget* parent, const QString& text);

inline QString promptCaption()
{
    return QStringLiteral("提示");
}

} // namespace bidreview::ui
