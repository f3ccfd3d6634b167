/*
 * A fixed-size modal dialog with a wrapping label, two 0..100 bars and a 取消 button. Pressing 取消
 * only sets a flag that callers poll through cancelPressed(). Closing and Escape are refused, so
 * the window goes away only when its owner hides or deletes it.
 */
#include "shell/ProgressWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace bidreview::ui {

ProgressWindow::ProgressWindow(QWidget* parent, const QString& caption) : QDialog(parent)
{
    setObjectName(QStringLiteral("ProgressWindow"));
    setWindowTitle(caption);
    // Without the close-button hint the title bar offers no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 16);
    m_text = new QLabel(this);
    m_text->setMinimumWidth(380);
    m_text->setWordWrap(true);
    layout->addWidget(m_text);
    for (auto*& bar : m_bars) {
        bar = new QProgressBar(this);
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(true);
        layout->addWidget(bar);
    }
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    // Disabling the button rules out a second press, and the new text shows the request was taken
    // while the work goes on.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_cancelPressed = true;
        m_cancel->setEnabled(false);
        m_text->setText(QStringLiteral("正在取消......"));
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    // The window is fixed at the size the layout asks for with its initial empty text.
    setFixedSize(sizeHint());
}

void ProgressWindow::setText(const QString& text)
{
    m_text->setText(text);
}

void ProgressWindow::setValue(int bar, int percent)
{
    if (bar < 0 || bar > 1)
        return;
    // A bar other than 0 or 1 is ignored; a percent of 130 shows 100 and -5 shows 0.
    m_bars[bar]->setValue(std::clamp(percent, 0, 100));
}

QString ProgressWindow::text() const
{
    return m_text->text();
}

int ProgressWindow::value(int bar) const
{
    return bar < 0 || bar > 1 ? 0 : m_bars[bar]->value();
}

// The work cannot be interrupted half way ("取消" waits for the next safe point); the window goes when
// the work ends.
void ProgressWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

void ProgressWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape would otherwise make QDialog reject and hide the window; every other key keeps the
    // dialog's handling.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace bidreview::ui
