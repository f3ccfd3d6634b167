#include "shell/Messages.h"

#include <QMessageBox>

namespace bidreview::ui {

void showInformation(QWidget* parent, const QString& text)
{
    QMessageBox::information(parent, promptCaption(), text);
}

void showWarning(QWidget* parent, const QString& text)
{
    QMessageBox::warning(parent, promptCaption(), text);
}

void showError(QWidget* parent, const QString& text)
{
    QMessageBox::critical(parent, promptCaption(), text);
}

bool askYesNo(QWidget* parent, const QString& text)
{
    return QMessageBox::question(parent, promptCaption(), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes)
        == QMessageBox::Yes;
}

} // namespace bidreview::ui
