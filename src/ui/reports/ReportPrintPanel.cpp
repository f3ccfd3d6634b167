/*
 * Lists every report of ReportCatalog with a tick box and runs preview, print, template editing or
 * template restore on each ticked report. Each item keeps its report number under Qt::UserRole;
 * tickedReports collects those numbers in list order, and forEachTicked runs an action on each
 * inside one RunGuarded call. build lays out a report document from the project data and settings;
 * preview hands it to a preview window, and print sends it to the default printer. Editing and
 * restoring work on the template file whose path templatePath derives from the home folder and the
 * report context.
 */
#include "reports/ReportPrintPanel.h"

#include "core/EngineError.h"
#include "core/ReportTemplateFiles.h"
#include "reportrender/ReportBuilder.h"
#include "reportrender/ReportData.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportDataset.h"
#include "reports/ReportPreviewDialog.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportTemplateEditor.h"
#include "shell/GuardedAction.h"
#include "shell/WaitCursor.h"
#include "store/DataModule.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace bidreview::ui {

ReportPrintPanel::ReportPrintPanel(store::DataModule& data, core::SysConfig& settings, QWidget* parent)
    : QWidget(parent), m_data(data), m_settings(settings)
{
    setObjectName(QStringLiteral("TfrmPrint"));
    setWindowTitle(QStringLiteral("报表列印"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ReportList"));
    for (const reports::ReportInfo& report : reports::ReportCatalog()) {
        auto* item = new QListWidgetItem(report.name, m_list);
        // The number, not the row, identifies the report, so setTicked and tickedReports work by
        // number.
        item->setData(Qt::UserRole, report.number);
        // ItemIsSelectable is left out, so a click only ticks and no selection is ever used.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    auto* buttons = new QVBoxLayout;
    addButton(QStringLiteral("btnPreview"), QStringLiteral("预览"), &ReportPrintPanel::previewTicked)
        ->setDefault(true);
    addButton(QStringLiteral("btnPrint"), QStringLiteral("打印"), &ReportPrintPanel::printTicked);
    addButton(QStringLiteral("btnEdit"), QStringLiteral("编辑"), &ReportPrintPanel::editTicked);
    addButton(QStringLiteral("btnRestore"), QStringLiteral("恢复默认"), &ReportPrintPanel::restoreTicked);
    m_close = new QPushButton(QStringLiteral("关闭"), this);
    m_close->setObjectName(QStringLiteral("btnClose"));
    connect(m_close, &QPushButton::clicked, this, &ReportPrintPanel::closeRequested);
    // Collects every push button made so far, the four above and 关闭, into the right-hand column in
    // creation order; buildTickRow runs later, so its two buttons stay under the list.
    for (QPushButton* button : findChildren<QPushButton*>())
        buttons->addWidget(button);
    buttons->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(m_list, 1);
    left->addLayout(buildTickRow());
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
}

// "全选" and "全不选" under the list.
QHBoxLayout* ReportPrintPanel::buildTickRow()
{
    auto* row = new QHBoxLayout;
    // One loop makes both buttons; the captured flag tells each which way to set every tick.
    for (const bool ticked : {true, false}) {
        auto* button = new QPushButton(ticked ? QStringLiteral("全选") : QStringLiteral("全不选"), this);
        button->setObjectName(ticked ? QStringLiteral("btnTickAll") : QStringLiteral("btnTickNone"));
        connect(button, &QPushButton::clicked, this, [this, ticked] { setAllTicked(ticked); });
        row->addWidget(button);
    }
    row->addStretch();
    return row;
}

void ReportPrintPanel::setAllTicked(bool ticked)
{
    for (int row = 0; row < m_list->count(); ++row)
        m_list->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

bool ReportPrintPanel::anyTicked()
{
    // Used by preview and print; editTicked and restoreTicked handle an empty tick list
    // themselves, without this message.
    if (!tickedReports().isEmpty())
        return true;
    m_data.prompter().inform(QStringLiteral("请先勾选要打印的报表。"));
    return false;
}

QPushButton* ReportPrintPanel::addButton(const QString& name, const QString& caption,
                                         void (ReportPrintPanel::*slot)())
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, slot);
    return button;
}

QList<int> ReportPrintPanel::tickedReports() const
{
    QList<int> numbers;
    for (int row = 0; row < m_list->count(); ++row)
        if (m_list->item(row)->checkState() == Qt::Checked)
            numbers << m_list->item(row)->data(Qt::UserRole).toInt();
    return numbers;
}

void ReportPrintPanel::setTicked(int number, bool ticked)
{
    for (int row = 0; row < m_list->count(); ++row)
        if (m_list->item(row)->data(Qt::UserRole).toInt() == number)
            m_list->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void ReportPrintPanel::setCloseVisible(bool visible)
{
    m_close->setVisible(visible);
}

void ReportPrintPanel::forEachTicked(const std::function<void(int number)>& action)
{
    // One guard covers the whole loop: an exception for one report stops the remaining ones, while
    // windows already opened stay open.
    RunGuarded(m_data.prompter(), [&] {
        for (const int number : tickedReports())
            action(number);
    });
}

std::unique_ptr<reportrender::ReportDocument> ReportPrintPanel::build(int number)
{
    // The busy cursor lasts only for the build and is released when busy goes out of scope.
    const WaitCursor busy;
    return reportrender::BuildReport(m_data.project(), reports::ReportContextOf(m_data, m_settings),
                                     m_data.home(), number, &m_data.prompter());
}

QString ReportPrintPanel::templatePath(int number) const
{
    return reportrender::ReportTemplatePathOf(m_data.home(), reports::ReportContextOf(m_data, m_settings),
                                              number);
}

void ReportPrintPanel::previewTicked()
{
    if (!anyTicked())
        return;
    forEachTicked([this](int number) {
        // Each report gets a separate non-modal window parented to the panel, which deletes itself
        // when closed.
        auto* preview = new ReportPreviewDialog(build(number), m_data.prompter(), this);
        preview->show();
    });
}

void ReportPrintPanel::printTicked()
{
    if (!anyTicked())
        return;
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    // Checked once before the loop, so no report is built when there is no default printer.
    if (printer.isNull()) {
        m_data.prompter().warn(
            QStringLiteral("没有可用的打印机，无法打印。请先在系统中安装并设置默认打印机。"));
        return;
    }
    forEachTicked([&](int number) {
        auto document = build(number);
        // A fresh printer per report takes that report's own title and page layout, with one copy.
        QPrinter device(printer, QPrinter::HighResolution);
        device.setCopyCount(1);
        device.setDocName(document->title());
        device.setPageLayout(document->pageLayout());
        PrintReportDocument(device, *document);
    });
}

// The editor previews the data as it stands: running the report's preparation on every opening would
// rewrite conclusions only to look at a layout.
void ReportPrintPanel::editTicked()
{
    forEachTicked([this](int number) {
        const QString path = templatePath(number);
        // A missing template throws, which forEachTicked's guard reports, and the reports after it
        // are skipped.
        if (!QFileInfo::exists(path))
            throw core::EngineError(QStringLiteral("报表模板不存在：") + path);
        const WaitCursor busy;
        const reports::ReportDataset dataset = reports::CurrentReportDataset(
            m_data.project(), reports::ReportContextOf(m_data, m_settings), number);
        auto* editor = new ReportTemplateEditor(path, reports::FindReport(number)->name,
                                                reportrender::ReportDataOf(dataset), m_data.prompter(), this);
        editor->show();
    });
}

void ReportPrintPanel::restoreTicked()
{
    // With nothing ticked it returns without asking; otherwise only a Yes goes on.
    if (tickedReports().isEmpty() ||
        m_data.prompter().ask(QStringLiteral(
            "将所选报表的模板恢复为默认模板，已做的修改将丢失。是否继续？")) != core::Prompter::Answer::Yes)
        return;
    forEachTicked([this](int number) {
        // Only the template's file name is passed, together with the home folder.
        core::RestoreDefaultReportTemplate(m_data.home(), QFileInfo(templatePath(number)).fileName());
    });
}

} // namespace bidreview::ui
