#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace bidreview::ui {

// The program's own file dialogs (not the desktop's): Qt's dialog with Qt's Chinese texts, whose list
// shows "文件夹" and dates in the program's locale (Qt's model writes "Folder" and "13 Dec" from the
// system locale, which on many machines is English).
enum class FileDialogKind { OpenFile, OpenFiles, SaveFile, Folder };

// A dialog of that kind, not yet shown; the caller owns it.
QFileDialog* MakeFileDialog(QWidget* parent, FileDialogKind kind, const QString& caption,
                            const QString& start, const QString& filter = {});

// The files or folder chosen in a modal dialog of that kind; empty when cancelled.
QStringList ChooseFiles(QWidget* parent, FileDialogKind kind, const QString& caption, const QString& start,
                        const QString& filter = {});

} // namespace bidreview::ui
