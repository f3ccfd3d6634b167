/*
 * Puts a notice of a finished export into a window's status bar. StatusBarFor finds the bar,
 * MakeNotice builds a label with the shortened native path and a button that opens the file's
 * folder, and ShowExportNotice swaps that widget in. The notice is found again by its object name,
 * so each new export replaces the previous notice instead of adding another.
 */
#include "shell/ExportNotice.h"

#include "shell/DesktopPlatform.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>

namespace bidreview::ui {

namespace {

const QString kNoticeName = QStringLiteral("ExportNotice");
// A long path is cut in its middle, the file name stays readable; the whole path is the tooltip.
constexpr int kPathWidth = 460;

// The status bar of `from`'s own window comes first. With no `from`, or a window without a status
// bar, the first main window among the top-level widgets supplies it. Returns nullptr when neither
// exists, and the notice is then dropped.
QStatusBar* StatusBarFor(QWidget* from)
{
    if (auto* bar = from ? from->window()->findChild<QStatusBar*>() : nullptr)
        return bar;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(top))
            return main->statusBar();
    return nullptr;
}

QWidget* MakeNotice(QStatusBar& bar, const QString& path)
{
    auto* notice = new QWidget(&bar);
    notice->setObjectName(kNoticeName);
    auto* row = new QHBoxLayout(notice);
    row->setContentsMargins(0, 0, 0, 0);
    const QString shown = QDir::toNativeSeparators(path);
    auto* label = new QLabel(notice);
    label->setObjectName(QStringLiteral("ExportNoticePath"));
    label->setText(QStringLiteral("已导出：") +
                   label->fontMetrics().elidedText(shown, Qt::ElideMiddle, kPathWidth));
    label->setToolTip(shown);
    auto* open = new QPushButton(QStringLiteral("打开所在文件夹"), notice);
    open->setObjectName(QStringLiteral("btnOpenExportFolder"));
    const QString folder = QFileInfo(path).absolutePath();
    // The lambda holds its own copy of the folder, so the button does not depend on `path`
    // outliving this call. The connection ends when the notice is deleted.
    QObject::connect(open, &QPushButton::clicked, notice, [folder] { OpenWithDefaultHandler(folder); });
    row->addWidget(label);
    row->addWidget(open);
    return notice;
}

} // namespace

void ShowExportNotice(QWidget* from, const QString& path)
{
    QStatusBar* bar = StatusBarFor(from);
    if (!bar)
        return;
    // Removes the previous notice, if any (delete ignores nullptr), so the bar never holds one
    // notice per export.
    delete bar->findChild<QWidget*>(kNoticeName, Qt::FindDirectChildrenOnly);
    QWidget* notice = MakeNotice(*bar, path);
    bar->addPermanentWidget(notice);
    notice->show();
}

} // namespace bidreview::ui
