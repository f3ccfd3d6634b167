/*
 * Builds the program's non-native file dialogs. ModeOf maps the caller's kind to Qt's file mode.
 * MakeFileDialog sets the mode, options, name filters and start place, and installs
 * ChineseFileListModel over the dialog's file-system model. ChooseFiles runs such a dialog modally
 * and returns its selection. The proxy rewrites only the display text of the type and date
 * columns; every other cell and role passes through unchanged.
 */
#include "shell/FileDialogs.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <algorithm>
#include <memory>

namespace bidreview::ui {

namespace {

// QFileSystemModel's columns.
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

// Tells an untranslated type text from a localized one; an empty text counts as ASCII.
bool IsAscii(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.unicode() < 0x80; });
}

// Types and dates of the dialog's list in the program's locale.
class ChineseFileListModel final : public QIdentityProxyModel
{
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Without a QFileSystemModel as its source, the proxy changes nothing.
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files || role != Qt::DisplayRole ||
            (index.column() != kTypeColumn && index.column() != kDateColumn))
            return QIdentityProxyModel::data(index, role);
        const QFileInfo info = files->fileInfo(mapToSource(index));
        if (index.column() == kDateColumn)
            return QLocale().toString(info.lastModified(), QLocale::ShortFormat);
        // The source's own type text is passed on, so a localized description can be kept.
        return typeText(info, QIdentityProxyModel::data(index, role).toString());
    }

  private:
    // Examples: a folder gives "文件夹"; "report.pdf" shown as "PDF File" gives "PDF 文件"; a file with
    // no suffix gives "文件"; a non-ASCII text is returned unchanged.
    static QString typeText(const QFileInfo& info, const QString& shown)
    {
        if (info.isDir())
            return QStringLiteral("文件夹");
        // A type without its Chinese description names the file by its suffix.
        if (!IsAscii(shown))
            return shown;
        const QString suffix = info.suffix().toUpper();
        return suffix.isEmpty() ? QStringLiteral("文件") : suffix + QStringLiteral(" 文件");
    }
};

// OpenFile leaves the switch and takes the mode after it, so every kind yields a mode without a
// default label.
QFileDialog::FileMode ModeOf(FileDialogKind kind)
{
    switch (kind) {
    case FileDialogKind::OpenFiles:
        return QFileDialog::ExistingFiles;
    case FileDialogKind::SaveFile:
        return QFileDialog::AnyFile;
    case FileDialogKind::Folder:
        return QFileDialog::Directory;
    case FileDialogKind::OpenFile:
        break;
    }
    return QFileDialog::ExistingFile;
}

} // namespace

QFileDialog* MakeFileDialog(QWidget* parent, FileDialogKind kind, const QString& caption,
                            const QString& start, const QString& filter)
{
    auto* dialog = new QFileDialog(parent, caption);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(ModeOf(kind));
    if (kind == FileDialogKind::Folder)
        dialog->setOption(QFileDialog::ShowDirsOnly);
    if (kind == FileDialogKind::SaveFile)
        dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setProxyModel(new ChineseFileListModel(dialog));
    if (!filter.isEmpty())
        dialog->setNameFilters(filter.split(QStringLiteral(";;")));
    const QFileInfo at(start);
    // A start that is a folder, or any start in a folder dialog, opens in that folder. Otherwise
    // the dialog opens in the parent folder with the name preselected, so "D:/bids/a.xls" opens
    // "D:/bids" with "a.xls" filled in. An empty start leaves Qt's own start place.
    if (!start.isEmpty() && (at.isDir() || kind == FileDialogKind::Folder)) {
        dialog->setDirectory(start);
    } else if (!start.isEmpty()) {
        dialog->setDirectory(at.absolutePath());
        dialog->selectFile(at.fileName());
    }
    return dialog;
}

QStringList ChooseFiles(QWidget* parent, FileDialogKind kind, const QString& caption, const QString& start,
                        const QString& filter)
{
    // unique_ptr deletes the dialog on every return, cancelled or not; deleting it also removes it
    // from its parent.
    const std::unique_ptr<QFileDialog> dialog(MakeFileDialog(parent, kind, caption, start, filter));
    if (dialog->exec() != QDialog::Accepted)
        return {};
    return dialog->selectedFiles();
}

} // namespace bidreview::ui
