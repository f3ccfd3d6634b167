#pragma once

#include "core/Prompter.h"

#include "shell/ProgressWindow.h"

#include <QPointer>
#include <memory>

class QWidget;

namespace bidreview::ui {

class FolderMemory;

// The desktop answer to the engine's questions: message boxes captioned "提示", the platform's file
// dialogs (each starting in the folder last used for its caption) and a modal progress window.
class WidgetPrompter final : public core::Prompter
{
  public:
    explicit WidgetPrompter(QWidget* parent = nullptr);
    ~WidgetPrompter() override;
    WidgetPrompter(const WidgetPrompter&) = delete;
    WidgetPrompter& operator=(const WidgetPrompter&) = delete;

    void setParent(QWidget* parent) { m_parent = parent; }
    // Where the file dialogs start; without a call, the folders are remembered while the program runs.
    void setFolderMemory(std::unique_ptr<FolderMemory> folders);

    void inform(const QString& message) override;
    void warn(const QString& message) override;
    void error(const QString& message) override;
    Answer ask(const QString& question, bool withCancel = false) override;
    QString chooseOpenFile(const QString& caption, const QString& filter) override;
    QStringList chooseOpenFiles(const QString& caption, const QString& filter) override;
    QString chooseSaveFile(const QString& caption, const QString& filter, const QString& suggested) override;
    QString chooseFolder(const QString& caption) override;
    void progressText(const QString& text) override;
    void progressValue(int bar, int percent) override;
    void keepAlive() override;

    // The progress window appears with the first progress report and stays until the outermost scope
    // ends (or until a message has to be shown). Its "取消" button asks the engine to stop.
    void beginProgress(const QString& caption, int total) override;
    void stepProgress(int done, int total) override;
    void endProgress() override;
    bool cancelRequested() override;
    ProgressWindow* progressWindow() const { return m_progress.data(); }

  private:
    ProgressWindow& ensureProgress();
    void repaintProgress();
    // A message box over a modal progress window would be hidden behind it.
    void hideProgressForMessage();
    void dropProgress();

    QPointer<QWidget> m_parent;
    // Owned here, but parented for placement; QPointer notices when the parent took it along.
    QPointer<ProgressWindow> m_progress;
    QString m_progressCaption = QStringLiteral("提示");
    int m_progressDepth = 0;
    bool m_cancelled = false;
    std::unique_ptr<FolderMemory> m_folders;
};

} // namespace bidreview::ui
