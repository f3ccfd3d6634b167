#pragma once

#include <QDialog>
#include <memory>

class QPrinter;
class QLabel;

namespace bidreview::core {
class Prompter;
}
namespace bidreview::reportrender {
class ReportDocument;
}

namespace bidreview::ui {

class ReportPageView;

// The preview of one report: zoom, fit, pages, page set-up, the print dialog and the exports
// ("导出PDF", "导出Excel", "导出HTML"). A window of its own, destroyed when closed.
class ReportPreviewDialog final : public QDialog
{
  public:
    ReportPreviewDialog(std::unique_ptr<reportrender::ReportDocument> document, core::Prompter& prompter,
                        QWidget* parent = nullptr);
    ~ReportPreviewDialog() override;

    ReportPageView* preview() const { return m_preview; }
    const reportrender::ReportDocument& document() const { return *m_document; }

  private:
    void buildToolBar();
    void showPage(int page);
    void updatePageLabel();
    void pageSetUp();
    void printWithDialog();
    void exportAs(const QString& caption, const QString& filter, const QString& extension,
                  void (*write)(const reportrender::ReportDocument&, const QString&));

    std::unique_ptr<reportrender::ReportDocument> m_document;
    core::Prompter& m_prompter;
    std::unique_ptr<QPrinter> m_printer;
    ReportPageView* m_preview = nullptr;
    QLabel* m_pageLabel = nullptr;
};

} // namespace bidreview::ui
