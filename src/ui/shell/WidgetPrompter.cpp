/*
 * Implements core::Prompter with message boxes, the shell's file dialogs and a lazily created
 * ProgressWindow. Every message first hides the progress window, and the next progress report
 * shows it again through ensureProgress(). File choosers start in the folder FolderMemory keeps
 * for the caption and record the chosen folder back under it. beginProgress and endProgress nest
 * by a depth counter, and only the outermost pair resets the caption, the window and the cancel
 * flag.
 */
#include "shell/WidgetPrompter.h"

#include "shell/FileDialogs.h"
#include "shell/FileFilter.h"
#include "shell/FolderMemory.h"
#include "shell/Messages.h"
#include "shell/ProgressWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace bidreview::ui {

WidgetPrompter::WidgetPrompter(QWidget* parent)
    : m_parent(parent), m_folders(std::make_unique<FolderMemory>())
{
}

WidgetPrompter::~WidgetPrompter()
{
    dropProgress();
}

void WidgetPrompter::setFolderMemory(std::unique_ptr<FolderMemory> folders)
{
    // A null argument falls back to a fresh FolderMemory, so m_folders is never null.
    m_folders = folders ? std::move(folders) : std::make_unique<FolderMemory>();
}

void WidgetPrompter::dropProgress()
{
    // Deleting through data() is harmless when the QPointer is already null because the parent
    // destroyed the window.
    delete m_progress.data();
    m_progress = nullptr;
}

void WidgetPrompter::hideProgressForMessage()
{
    if (m_progress)
        m_progress->hide();
}

void WidgetPrompter::inform(const QString& message)
{
    hideProgressForMessage();
    ShowInformation(m_parent, message);
}

void WidgetPrompter::warn(const QString& message)
{
    hideProgressForMessage();
    ShowWarning(m_parent, message);
}

void WidgetPrompter::error(const QString& message)
{
    hideProgressForMessage();
    ShowError(m_parent, message);
}

core::Prompter::Answer WidgetPrompter::ask(const QString& question, bool withCancel)
{
    hideProgressForMessage();
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    const auto answer = QMessageBox::question(m_parent, PromptCaption(), question, buttons, QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        return Answer::Yes;
    if (answer == QMessageBox::No)
        return Answer::No;
    // Closing the box is a No unless a cancel was offered.
    return withCancel ? Answer::Cancel : Answer::No;
}

QString WidgetPrompter::chooseOpenFile(const QString& caption, const QString& filter)
{
    // Only the first entry is kept; value(0) yields an empty string when the dialog was cancelled.
    const QString file = ChooseFiles(m_parent, FileDialogKind::OpenFile, caption,
                                     m_folders->startFolder(caption), QtFileFilter(filter))
                             .value(0);
    if (!file.isEmpty())
        m_folders->remember(caption, QFileInfo(file).absolutePath());
    return file;
}

QStringList WidgetPrompter::chooseOpenFiles(const QString& caption, const QString& filter)
{
    const QStringList files = ChooseFiles(m_parent, FileDialogKind::OpenFiles, caption,
                                          m_folders->startFolder(caption), QtFileFilter(filter));
    if (!files.isEmpty())
        m_folders->remember(caption, QFileInfo(files.constFirst()).absolutePath());
    return files;
}

QString WidgetPrompter::chooseSaveFile(const QString& caption, const QString& filter,
                                       const QString& suggested)
{
    const QString folder = m_folders->startFolder(caption);
    // A relative suggestion is placed in the remembered folder, so folder "D:/out" and "表.xls"
    // give "D:/out/表.xls"; an absolute suggestion is used as it is.
    const QString start = QFileInfo(suggested).isAbsolute() || folder.isEmpty()
                              ? suggested
                              : folder + QLatin1Char('/') + suggested;
    const QString file =
        ChooseFiles(m_parent, FileDialogKind::SaveFile, caption, start, QtFileFilter(filter)).value(0);
    if (!file.isEmpty())
        m_folders->remember(caption, QFileInfo(file).absolutePath());
    return file;
}

QString WidgetPrompter::chooseFolder(const QString& caption)
{
    const QString folder =
        ChooseFiles(m_parent, FileDialogKind::Folder, caption, m_folders->startFolder(caption)).value(0);
    if (!folder.isEmpty())
        m_folders->remember(caption, folder);
    return folder;
}

ProgressWindow& WidgetPrompter::ensureProgress()
{
    // The window is created on the first report with the caption beginProgress chose, and is shown
    // again after a message hid it.
    if (!m_progress)
        m_progress = new ProgressWindow(m_parent, m_progressCaption);
    if (!m_progress->isVisible()) {
        m_progress->show();
        m_progress->raise();
    }
    return *m_progress;
}

void WidgetPrompter::repaintProgress()
{
    m_progress->repaint();
    // User input is excluded so clicks cannot reach other windows while the work runs on this
    // stack.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WidgetPrompter::progressText(const QString& text)
{
    ensureProgress().setText(text);
    repaintProgress();
}

void WidgetPrompter::progressValue(int bar, int percent)
{
    ensureProgress().setValue(bar, percent);
    repaintProgress();
}

void WidgetPrompter::keepAlive()
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WidgetPrompter::beginProgress(const QString& caption, int)
{
    // The outermost scope names the window; an import inside a batch only reports its steps.
    if (m_progressDepth++ > 0)
        return;
    m_progressCaption = caption.isEmpty() ? PromptCaption() : caption;
    m_cancelled = false;
    // A window left from an earlier outermost scope is removed so the new caption shows.
    dropProgress();
}

void WidgetPrompter::stepProgress(int done, int total)
{
    // The 64-bit product avoids overflow: 3 of 8 gives 300 / 8 = 37 percent, and a zero total
    // leaves the bar unchanged.
    if (total > 0)
        progressValue(0, static_cast<int>(100LL * done / total));
}

void WidgetPrompter::endProgress()
{
    // An unmatched end at depth zero still clears everything.
    if (m_progressDepth > 0 && --m_progressDepth > 0)
        return;
    dropProgress();
    m_progressCaption = PromptCaption();
    m_cancelled = false;
}

bool WidgetPrompter::cancelRequested()
{
    // Only the modal progress window takes clicks here, so the user can press "取消" and nothing else.
    if (m_progress && m_progress->isVisible()) {
        // Full event processing lets the click on 取消 reach the button; the flag then stays set
        // until an outermost scope begins or ends.
        QApplication::processEvents();
        m_cancelled = m_cancelled || m_progress->cancelPressed();
    }
    return m_cancelled;
}

} // namespace bidreview::ui
