#include "shell/Messages.h"

#include "core/ErrorDetail.h"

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

// What a library or the system said goes under the box's "Show Details..." button, so the message
// itself stays the program's own.
void ShowError(QWidget* parent, const QString& text)
{
    const qsizetype mark = text.indexOf(core::kErrorDetailMark);
    if (mark < 0) {
        QMessageBox::critical(parent, PromptCaption(), text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, PromptCaption(), text.left(mark), QMessageBox::Ok, parent);
    box.setDetailedText(QStringLiteral("详细信息：") + text.mid(mark + core::kErrorDetailMark.size()));
    box.exec();
}

bool AskYesNo(QWidget* parent, const QString& text)
{
    return QMessageBox::question(parent, PromptCaption(), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

} // namespace bidreview::ui
