/*
 * A resizable dialog holding a text browser and a 关闭 button. loadFile() reads through
 * ProgramFiles::readLines, so UTF-8 or GB18030 text and CRLF endings are handled, and it picks
 * HTML or plain display by suffix.
 */
#include "shell/TextViewerDialog.h"

#include "shell/ProgramFiles.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace bidreview::ui {

TextViewerDialog::TextViewerDialog(const QString& caption, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    auto* layout = new QVBoxLayout(this);
    m_browser = new QTextBrowser(this);
    // Links in the shown document open in the system's default handler instead of inside the
    // browser.
    m_browser->setOpenExternalLinks(true);
    layout->addWidget(m_browser);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("关闭(&C)"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(760, 560);
}

bool TextViewerDialog::loadFile(const QString& path)
{
    bool ok = false;
    const QString text = ProgramFiles::readLines(path, &ok).join(QLatin1Char('\n'));
    if (!ok)
        return false;
    // The suffix is lowercased, so "帮助.HTML" is also shown as HTML.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        m_browser->setHtml(text);
    else
        m_browser->setPlainText(text);
    return true;
}

QString TextViewerDialog::plainText() const
{
    return m_browser->toPlainText();
}

} // namespace bidreview::ui
