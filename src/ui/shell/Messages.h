#pragma once

#include <QString>

class QWidget;

namespace bidreview::ui {

// Every message of the program is a box captioned "提示"; these keep the caption and icons uniform.
void ShowInformation(QWidget* parent, const QString& text);
void ShowWarning(QWidget* parent, const QString& text);
void ShowError(QWidget* parent, const QString& text);
// Yes/No question; true only for Yes.
bool AskYesNo(QWidget* parent, const QString& text);

inline QString PromptCaption()
{
    return QStringLiteral("提示");
}

} // namespace bidreview::ui
