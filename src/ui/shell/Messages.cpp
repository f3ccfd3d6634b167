#include "shell/Messages.h"

#include <QMessageBox>

namespace bidreview::ui {

void ShowInformation(QWidget* parent, const QString& text)
{
    QMessageBox::information(parent, PromptCaption(), text);
}

void ShowWarning(QWidget* parent, const QString& text)
{
    QMessageBox::warning(parent, PromptCaption(), text);
}

void ShowError(QWidget* parent, const QString& text)
{
    QMessageBox::critical(parent, PromptCaption(), text);
}

bool AskYesNo(QWidget* parent, const QString& text)
{
    return QMessageBox::question(parent, PromptCaption(), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

} // namespace bidreview::ui
