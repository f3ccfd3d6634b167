/*
 * Keeps the template source in a plain-text editor and lays it out again into a ReportDocument a
 * short pause after each edit, painting one page of it as an image inside a scrollable label. The
 * data passed in is trimmed and dated once, and the field list and every layout then read that
 * same copy. The pause timer, the page box, the fit-width box and viewport resizes all end in
 * paintPreview, which draws the last document that laid out; refreshPreview replaces that document
 * only when layout succeeds. Saving and closing go through the Prompter, and the source document's
 * modified flag drives both the title's star and the question asked on close.
 */
#include "reports/ReportTemplateEditor.h"

#include "core/AtomicFile.h"
#include "core/EngineError.h"
#include "core/FieldMeanings.h"
#include "core/FileError.h"
#include "core/Prompter.h"
#include "reportrender/ReportBuilder.h"
#include "reportrender/ReportDocument.h"
#include "reportrender/TemplateBinder.h"
#include "shell/GuardedAction.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace bidreview::ui {

namespace {

// The preview page at three quarters of its printed size: a whole A4 page fits beside the source.
constexpr qreal kPreviewScale = 0.75;
// Fitted to the width, a page is never drawn smaller than this, so its text keeps a shape.
constexpr qreal kSmallestFitScale = 0.2;
// Room for the scroll area's frame and a vertical scroll bar beside a page that fits the width.
constexpr int kFitMargin = 24;
// Each edit restarts this single-shot wait, so a burst of typing is laid out once, 400 ms after
// the last key.
constexpr int kPauseMs = 400;

// Takes the data by value, so the trimming and the added date change only the editor's copy; for
// example 120 rows become the first 50, while 30 rows stay 30.
reportrender::ReportData PreviewData(reportrender::ReportData data)
{
    if (data.rows.size() > ReportTemplateEditor::kPreviewRows)
        data.rows.resize(ReportTemplateEditor::kPreviewRows);
    // As printed, so that the editor lists Date and does not warn of it.
    reportrender::AddReportDate(data);
    return data;
}

// The image is the page size times the scale and is filled white first, because a new RGB32 image
// holds undefined pixels. The painter is scaled by the same factor, so the document paints at its
// printed size and lands shrunk or enlarged on the image.
QImage PaintPage(const reportrender::ReportDocument& document, int page, qreal scale)
{
    const QSizeF size = document.pageSize() * scale;
    QImage image(size.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    document.paintPage(painter, page);
    return image;
}

// At most two lines, one for unknown tags and one for refused files, joined by a newline; an empty
// result clears the warning label.
QString TemplateWarnings(const QString& text, const reportrender::ReportData& data,
                         const reportrender::ReportDocument& document)
{
    QStringList warnings;
    const QStringList unknown = reportrender::UnknownTags(text, data);
    if (!unknown.isEmpty())
        warnings << QStringLiteral("未知的标记（报表数据中没有）：") + unknown.join(QStringLiteral("、"));
    const QStringList refused = document.refusedResources();
    if (!refused.isEmpty())
        warnings << QStringLiteral("只能引用报表文件夹内的文件，以下文件未载入：") +
                        refused.join(QStringLiteral("、"));
    return warnings.join(QLatin1Char('\n'));
}

// The text is only for reading; the tag kept under Qt::UserRole, and shown as the tooltip, is what
// insertField types into the source.
QListWidgetItem* AddField(QListWidget* list, const QString& text, const QString& tag)
{
    auto* item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, tag);
    item->setToolTip(tag);
    return item;
}

// "jxsbjc（大型机械设备检测）": the name to type and what it holds; a name that says it already stays.
QString WithMeaning(const QString& name)
{
    const QString meaning = core::FieldMeaning(name);
    if (meaning.isEmpty() || meaning == name)
        return name;
    return name + QStringLiteral("（") + meaning + QStringLiteral("）");
}

} // namespace

// Builds the source, preview and field panes in one splitter above the warning line and the
// buttons, wires every change to the preview, and lays out a first preview before the dialog is
// shown. m_data is already trimmed by the time fillFields and the layout read it.
ReportTemplateEditor::ReportTemplateEditor(const QString& path, const QString& title,
                                           reportrender::ReportData data, core::Prompter& prompter,
                                           QWidget* parent)
    : QDialog(parent), m_path(path), m_title(title), m_data(PreviewData(std::move(data))),
      m_prompter(prompter)
{
    setObjectName(QStringLiteral("TfrmReportEdit"));
    setAttribute(Qt::WA_DeleteOnClose);
    setSizeGripEnabled(true);
    m_source = new QPlainTextEdit(this);
    m_source->setObjectName(QStringLiteral("TemplateSource"));
    m_source->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_source->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Loading the file marks the text document modified; clearing the flag next makes a freshly
    // opened template read as unchanged, so closing it asks nothing. The textChanged connection is
    // made later, so loading starts no pause.
    m_source->setPlainText(reportrender::ReadReportTemplate(path));
    m_source->document()->setModified(false);

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("TemplatePreview"));
    m_preview->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_preview);
    m_scroll->setWidgetResizable(true);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // Viewport resizes reach eventFilter, which repaints a fitted page at the new width.
    m_scroll->viewport()->installEventFilter(this);
    m_fitWidth = new QCheckBox(QStringLiteral("适合宽度"), this);
    m_fitWidth->setObjectName(QStringLiteral("FitWidth"));
    m_page = new QSpinBox(this);
    m_page->setObjectName(QStringLiteral("PreviewPage"));
    m_page->setPrefix(QStringLiteral("第 "));
    // A single page until the first layout sets the real count.
    m_page->setRange(1, 1);
    auto* previewBar = new QHBoxLayout;
    previewBar->addWidget(new QLabel(QStringLiteral("预览（前 %1 行数据）").arg(kPreviewRows), this));
    previewBar->addStretch();
    previewBar->addWidget(m_fitWidth);
    previewBar->addWidget(m_page);
    auto* previewPane = new QWidget(this);
    auto* previewLayout = new QVBoxLayout(previewPane);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addLayout(previewBar);
    previewLayout->addWidget(m_scroll, 1);

    m_fields = new QListWidget(this);
    m_fields->setObjectName(QStringLiteral("TemplateFields"));
    m_fields->setToolTip(QStringLiteral("双击插入到光标处"));
    auto* fieldPane = new QWidget(this);
    auto* fieldLayout = new QVBoxLayout(fieldPane);
    fieldLayout->setContentsMargins(0, 0, 0, 0);
    fieldLayout->addWidget(new QLabel(QStringLiteral("列和变量（双击插入）"), this));
    fieldLayout->addWidget(m_fields, 1);
    // Must come after m_data is set, because it lists that data's columns and variables.
    fillFields();

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_source);
    splitter->addWidget(previewPane);
    splitter->addWidget(fieldPane);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 3);
    splitter->setStretchFactor(2, 1);
    // Room for a whole portrait page in the preview at its scale.
    splitter->setSizes({480, 540, 180});

    m_warning = new QLabel(this);
    m_warning->setObjectName(QStringLiteral("TemplateWarning"));
    m_warning->setWordWrap(true);
    m_warning->setStyleSheet(QStringLiteral("color: #b00000;"));
    auto* saveButton = new QPushButton(QStringLiteral("保存"), this);
    saveButton->setObjectName(QStringLiteral("btnSave"));
    auto* closeButton = new QPushButton(QStringLiteral("关闭"), this);
    closeButton->setObjectName(QStringLiteral("btnClose"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_warning, 1);
    bottom->addWidget(saveButton);
    bottom->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);

    m_pause = new QTimer(this);
    m_pause->setSingleShot(true);
    m_pause->setInterval(kPauseMs);
    connect(m_pause, &QTimer::timeout, this, &ReportTemplateEditor::refreshPreview);
    // The argument-less start overload restarts the interval on every change instead of letting
    // the first edit's timer fire mid-typing.
    connect(m_source, &QPlainTextEdit::textChanged, m_pause, qOverload<>(&QTimer::start));
    connect(m_source->document(), &QTextDocument::modificationChanged, this,
            [this] { setWindowTitle(titleOf()); });
    connect(m_page, &QSpinBox::valueChanged, this, &ReportTemplateEditor::paintPreview);
    connect(m_fitWidth, &QCheckBox::toggled, this, &ReportTemplateEditor::paintPreview);
    connect(m_fields, &QListWidget::itemDoubleClicked, this, &ReportTemplateEditor::insertField);
    connect(saveButton, &QPushButton::clicked, this, &ReportTemplateEditor::save);
    connect(closeButton, &QPushButton::clicked, this, &ReportTemplateEditor::reject);
    setWindowTitle(titleOf());
    resize(1200, 760);
    // Laid out at once, so the dialog opens with a preview instead of waiting for the pause.
    refreshPreview();
}

QString ReportTemplateEditor::titleOf() const
{
    // For example "编辑报表模板 - 标题 (x.html) *" while there are unsaved changes, and the same without "
    // *" after saving.
    const QString modified = m_source->document()->isModified() ? QStringLiteral(" *") : QString();
    return QStringLiteral("编辑报表模板 - ") + m_title + QStringLiteral(" (") + QFileInfo(m_path).fileName() +
           QStringLiteral(")") + modified;
}

void ReportTemplateEditor::fillFields()
{
    // Columns come first, then RowNo and the rows section, then variables, then the page, sum,
    // count and format tags; Sum and FormatFloat insert NAME for the user to replace with a
    // column.
    for (const QString& column : m_data.columns)
        AddField(m_fields, QStringLiteral("列  ") + WithMeaning(column),
                 QStringLiteral("{{") + column + QStringLiteral("}}"));
    AddField(m_fields, QStringLiteral("列  RowNo（行号）"), QStringLiteral("{{RowNo}}"));
    // The opening and closing tags go on separate lines so the row's cells can be typed between
    // them.
    AddField(m_fields, QStringLiteral("明细行 {{#rows}}…{{/rows}}"), QStringLiteral("{{#rows}}\n{{/rows}}"));
    for (auto it = m_data.variables.cbegin(); it != m_data.variables.cend(); ++it)
        AddField(m_fields, QStringLiteral("变量  ") + WithMeaning(it.key()),
                 QStringLiteral("{{") + it.key() + QStringLiteral("}}"));
    AddField(m_fields, QStringLiteral("页眉页脚  Page（页码）"), QStringLiteral("{{Page}}"));
    AddField(m_fields, QStringLiteral("页眉页脚  Pages（总页数）"), QStringLiteral("{{Pages}}"));
    AddField(m_fields, QStringLiteral("合计  Sum(列名)"), QStringLiteral("{{Sum(NAME)}}"));
    AddField(m_fields, QStringLiteral("行数  Count"), QStringLiteral("{{Count}}"));
    AddField(m_fields, QStringLiteral("格式  FormatFloat(列名,2)"),
             QStringLiteral("{{FormatFloat(NAME,2)}}"));
}

void ReportTemplateEditor::insertField(QListWidgetItem* item)
{
    // Goes through the editor, so textChanged fires and the preview follows after the usual pause.
    m_source->insertPlainText(item->data(Qt::UserRole).toString());
    m_source->setFocus();
}

void ReportTemplateEditor::refreshPreview()
{
    // A direct call cancels any pending pause, so the same text is not laid out a second time when
    // the timer would have fired.
    m_pause->stop();
    const QString text = m_source->toPlainText();
    try {
        // The template's images and style sheets come from its own folder, the home's report/ folder.
        m_document =
            reportrender::LayOutReport(text, m_data, m_title, nullptr, QFileInfo(m_path).absolutePath());
        m_pageCount = m_document->pageCount();
        // Blocked so that clamping the spin box does not emit valueChanged and paint before the
        // suffix is set: a preview on page 3 that shrinks to 2 pages moves quietly to page 2, and
        // the paintPreview call below draws it. qMax keeps the range at least 1 for a zero-page
        // document.
        const QSignalBlocker quiet(m_page);
        m_page->setRange(1, qMax(1, m_pageCount));
        m_page->setSuffix(QStringLiteral(" / %1 页").arg(m_pageCount));
        paintPreview();
        // Set after layout, because refusedResources is only known once the document has loaded
        // its files.
        m_warning->setText(TemplateWarnings(text, m_data, *m_document));
    } catch (const core::EngineError& error) {
        // A half-typed tag: the last good preview stays while the source says what is wrong.
        m_warning->setText(error.message());
    }
}

qreal ReportTemplateEditor::previewScale() const
{
    // Before the first successful layout there is no page width to fit, so the fixed scale is
    // used.
    if (!m_fitWidth->isChecked() || !m_document)
        return kPreviewScale;
    const qreal room = m_scroll->viewport()->width() - kFitMargin;
    // For example a viewport 640 wide leaves 616, and a page 800 units wide gives 0.77; a very
    // narrow viewport stops at 0.2.
    return qMax(kSmallestFitScale, room / m_document->pageSize().width());
}

void ReportTemplateEditor::paintPreview()
{
    // Nothing is drawn until a layout has succeeded, and the spin box counts from 1 where pages
    // count from 0.
    if (m_document)
        m_preview->setPixmap(QPixmap::fromImage(PaintPage(*m_document, m_page->value() - 1, previewScale())));
}

bool ReportTemplateEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Moving the splitter or resizing the window changes the width a fitted page takes.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_fitWidth->isChecked())
        paintPreview();
    // The event is passed on and never consumed, so the viewport still handles its own resize.
    return QDialog::eventFilter(watched, event);
}

bool ReportTemplateEditor::save()
{
    // The flag is cleared only after the write returns, so a write that throws keeps the star and
    // the question on close.
    return RunGuarded(m_prompter, [this] {
        core::WriteFileAtomically(m_path, m_source->toPlainText().toUtf8());
        m_source->document()->setModified(false);
    });
}

void ReportTemplateEditor::reject()
{
    if (m_source->document()->isModified()) {
        const core::Prompter::Answer answer =
            m_prompter.ask(QStringLiteral("报表模板已修改，是否保存？"), true);
        // Cancel keeps the dialog open, and so does Yes when saving fails, so the edits are not
        // lost; No, or Yes with a successful save, closes it.
        if (answer == core::Prompter::Answer::Cancel || (answer == core::Prompter::Answer::Yes && !save()))
            return;
    }
    // With WA_DeleteOnClose set, closing here also destroys the dialog.
    QDialog::reject();
}

} // namespace bidreview::ui
