/*
 * Hosts one report document in a ReportPageView, with a toolbar for zoom, paging, page set-up,
 * printing and export. The dialog owns the document and a high-resolution printer whose page
 * layout starts from the document's, while the view holds only a reference to the document. After
 * an accepted page set-up, TakePrinterPaper is run with the printer and the document, and
 * updatePages makes the view lay out again; the print dialog is followed by updatePages too. The
 * view's changed signal keeps the page label current.
 */
#include "reports/ReportPreviewDialog.h"
#include "shell/ExportNotice.h"

#include "reportrender/ReportDocument.h"
#include "reportrender/ReportExport.h"
#include "reports/ReportPageView.h"
#include "reports/ReportPrinting.h"
#include "shell/GuardedAction.h"
#include "shell/SaveFileChoice.h"

#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace bidreview::ui {

ReportPreviewDialog::ReportPreviewDialog(std::unique_ptr<reportrender::ReportDocument> document,
                                         core::Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_document(std::move(document)), m_prompter(prompter),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("ReportPreview"));
    // The dialog, with its document and printer, is freed when it closes, so callers create it
    // with new and keep no pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("预览 - ") + m_document->title());
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // The printer starts on the document's layout, so page set-up and printing open on the paper
    // the report was laid out for.
    m_printer->setPageLayout(m_document->pageLayout());
    m_printer->setDocName(m_document->title());
    m_preview = new ReportPageView(*m_document, this);
    connect(m_preview, &ReportPageView::changed, this, &ReportPreviewDialog::updatePageLabel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The toolbar adds itself to the layout, so building it here puts it above the pages; it also
    // creates m_pageLabel, which updatePageLabel writes to.
    buildToolBar();
    layout->addWidget(m_preview, 1);
    // Where an export went (see ShowExportNotice).
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("PreviewStatusBar"));
    layout->addWidget(status);
    resize(900, 700);
}

ReportPreviewDialog::~ReportPreviewDialog() = default;

void ReportPreviewDialog::buildToolBar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("PreviewToolBar"));
    // layout() is the QVBoxLayout the constructor has just set on the dialog.
    layout()->addWidget(bar);
    bar->addAction(QStringLiteral("放大"), this, [this] { m_preview->zoomIn(); });
    bar->addAction(QStringLiteral("缩小"), this, [this] { m_preview->zoomOut(); });
    bar->addAction(QStringLiteral("适合宽度"), this, [this] { m_preview->fitToWidth(); });
    bar->addAction(QStringLiteral("整页"), this, [this] { m_preview->fitInView(); });
    bar->addSeparator();
    bar->addAction(QStringLiteral("首页"), this, [this] { showPage(1); });
    // Steps past either end, such as page 0 from the first page, are clamped by setCurrentPage.
    bar->addAction(QStringLiteral("上一页"), this, [this] { showPage(m_preview->currentPage() - 1); });
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(QStringLiteral("PageLabel"));
    bar->addWidget(m_pageLabel);
    bar->addAction(QStringLiteral("下一页"), this, [this] { showPage(m_preview->currentPage() + 1); });
    // Pages count from 1, so the page count is the last page.
    bar->addAction(QStringLiteral("末页"), this, [this] { showPage(m_preview->pageCount()); });
    bar->addSeparator();
    bar->addAction(QStringLiteral("页面设置..."), this, &ReportPreviewDialog::pageSetUp);
    bar->addAction(QStringLiteral("打印..."), this, &ReportPreviewDialog::printWithDialog);
    bar->addSeparator();
    bar->addAction(QStringLiteral("导出PDF"), this, [this] {
        exportAs(QStringLiteral("导出PDF"), QStringLiteral("PDF 文件 (*.pdf)"), QStringLiteral("pdf"),
                 reportrender::WritePdf);
    });
    bar->addAction(QStringLiteral("导出Excel"), this, [this] {
        exportAs(QStringLiteral("导出Excel"), QStringLiteral("Excel 文件 (*.xlsx)"), QStringLiteral("xlsx"),
                 reportrender::WriteXlsx);
    });
    bar->addAction(QStringLiteral("导出HTML"), this, [this] {
        exportAs(QStringLiteral("导出HTML"), QStringLiteral("HTML 文件 (*.html)"), QStringLiteral("html"),
                 reportrender::WriteHtml);
    });
    bar->addSeparator();
    bar->addAction(QStringLiteral("关闭"), this, &QDialog::close);
}

void ReportPreviewDialog::showPage(int page)
{
    m_preview->setCurrentPage(page);
}

void ReportPreviewDialog::updatePageLabel()
{
    // With no pages both numbers read 0, since currentPage returns 0 then.
    m_pageLabel->setText(
        QStringLiteral(" 第 %1 页 共 %2 页 ").arg(m_preview->currentPage()).arg(m_preview->pageCount()));
}

void ReportPreviewDialog::pageSetUp()
{
    QPageSetupDialog dialog(m_printer.get(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // RunGuarded reports a failure through the prompter; the pages are laid out again either way.
    RunGuarded(m_prompter, [this] { TakePrinterPaper(*m_printer, *m_document); });
    m_preview->updatePages();
}

void ReportPreviewDialog::printWithDialog()
{
    QPrintDialog dialog(m_printer.get(), this);
    // Printing happens only on Accepted; the same printer object is kept, so later prints and
    // set-ups start from the settings chosen here.
    if (dialog.exec() == QDialog::Accepted)
        RunGuarded(m_prompter, [this] { PrintReportDocument(*m_printer, *m_document); });
    // The print dialog may have changed the paper, and the pages with it.
    m_preview->updatePages();
}

// Each export goes through the same steps: a file is chosen with the report title and extension as
// the suggested name, an empty path means cancelled, and the writer runs under RunGuarded. write
// is a plain function pointer, so only capture-free functions such as WritePdf fit.
void ReportPreviewDialog::exportAs(const QString& caption, const QString& filter, const QString& extension,
                                   void (*write)(const reportrender::ReportDocument&, const QString&))
{
    const QString path = ChooseExportFile(m_prompter, caption, filter,
                                          m_document->title() + QLatin1Char('.') + extension, extension);
    if (path.isEmpty())
        return;
    // The notice appears only when the writer did not fail.
    if (RunGuarded(m_prompter, [&] { write(*m_document, path); }))
        ShowExportNotice(this, path);
}

} // namespace bidreview::ui
