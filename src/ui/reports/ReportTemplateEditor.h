#pragma once

#include "reportrender/ReportData.h"
#include "reportrender/ReportDocument.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QScrollArea;
class QSpinBox;
class QTimer;

namespace bidreview::core {
class Prompter;
}

namespace bidreview::ui {

// The template editor of "报表列印": the HTML source beside a preview of it bound to the open project's
// data, the report's columns and variables to insert at the cursor, the tags that name nothing warned
// of, and "保存" writing the file whole or not at all. A window of its own, destroyed when closed.
class ReportTemplateEditor final : public QDialog
{
  public:
    // The preview binds at most this many rows, so that typing stays quick on long reports.
    static constexpr int kPreviewRows = 50;

    ReportTemplateEditor(const QString& path, const QString& title, reportrender::ReportData data,
                         core::Prompter& prompter, QWidget* parent = nullptr);

    QPlainTextEdit* source() const { return m_source; }
    QListWidget* fields() const { return m_fields; }
    QLabel* warning() const { return m_warning; }
    QLabel* preview() const { return m_preview; }
    int previewPageCount() const { return m_pageCount; }
    QCheckBox* fitWidth() const { return m_fitWidth; }
    // How much of its printed size the preview page is drawn at: 0.75, or the preview's width when
    // "适合宽度" is ticked.
    qreal previewScale() const;

    // Lays the preview out again from the source now (typing does it after a short pause).
    void refreshPreview();
    // "保存": false, after saying why, when the file could not be written.
    bool save();
    // "关闭" and the window's close box: asks to save changes first.
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void paintPreview();
    void fillFields();
    void insertField(QListWidgetItem* item);
    QString titleOf() const;

    QString m_path;
    QString m_title;
    reportrender::ReportData m_data;
    core::Prompter& m_prompter;
    QPlainTextEdit* m_source = nullptr;
    QListWidget* m_fields = nullptr;
    QLabel* m_warning = nullptr;
    QLabel* m_preview = nullptr;
    QScrollArea* m_scroll = nullptr;
    QCheckBox* m_fitWidth = nullptr;
    // The last preview that laid out; kept while a half-typed source does not.
    std::unique_ptr<reportrender::ReportDocument> m_document;
    QSpinBox* m_page = nullptr;
    QTimer* m_pause = nullptr;
    int m_pageCount = 0;
};

} // namespace bidreview::ui
