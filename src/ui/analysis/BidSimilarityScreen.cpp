/*
 * Shows a bid similarity analysis: a heat map matrix of bidder pairs, a list of pairs, the
 * evidence for the selected pair, and, above them, the market screens and score weights, with
 * Excel and PDF export. The analysis is computed on first show in reload and handed to the three
 * models. Picking a pair in either the matrix or the list moves the other one to match through
 * selectPair and pairSelected, and m_syncing stops each selection handler from reacting to the
 * other's change. Double-clicking an evidence row opens the price comparison screen at that
 * control row. Both exports write the analysis from the last reload.
 */
#include "analysis/BidSimilarityScreen.h"
#include "core/ReportTemplateFiles.h"
#include "reportrender/ReportExport.h"
#include "reportrender/SimilarityReport.h"
#include "shell/ExportNotice.h"
#include "shell/GuardedAction.h"
#include "shell/SaveFileChoice.h"

#include "analysis/PriceComparisonScreen.h"
#include "analysis/SimilarityModels.h"
#include "grid/FrozenColumnsView.h"
#include "review/CurrentReviewContext.h"
#include "store/DataModule.h"
#include "workspace/NavigationBar.h"
#include "workspace/ProjectWorkspace.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

// With no value the figure shows a dash. A suspicious value is shown in bold red with the rule,
// otherwise the text states which values would count as suspicious. Values are shown with three
// decimals.
QString ScreenText(const QString& name, const std::optional<double>& value, bool suspicious,
                   const QString& rule)
{
    if (!value)
        return name + u"：—"_s;
    QString text = name + u"："_s + QString::number(*value, 'f', 3);
    if (suspicious)
        return u"<span style='color:#C00000;font-weight:bold'>"_s + text + u"（可疑，"_s + rule +
               u"）</span>"_s;
    return text + u"（"_s + rule + u"为可疑）"_s;
}

// Heat map cells keep their score colour when selected; the selected pair gets a frame instead.
class HeatMapDelegate final : public QStyledItemDelegate
{
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Selection and focus are cleared before the base paint, so the cell keeps its score
        // colour. The selected cell then gets a 3-pixel blue frame, inset so the pen stays inside
        // the cell.
        QStyleOptionViewItem plain(option);
        const bool selected = plain.state & QStyle::State_Selected;
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        QStyledItemDelegate::paint(painter, plain, index);
        if (selected) {
            painter->save();
            painter->setPen(QPen(QColor(0, 0, 255), 3));
            painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
            painter->restore();
        }
    }
};

} // namespace

BidSimilarityScreen::BidSimilarityScreen(ScreenContext context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(u"TfrmBidSimilarity"_s);
    setWindowTitle(u"雷同性分析"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(buildTop());

    // The matrix and the pair list sit side by side in the upper half, the evidence in the lower
    // half; both halves stretch equally.
    auto* rows = new QSplitter(Qt::Vertical, this);
    auto* upper = new QSplitter(Qt::Horizontal, rows);
    m_matrixModel = new SimilarityMatrixModel(this);
    m_matrix = new QTableView(upper);
    m_matrix->setObjectName(u"asgMatrix"_s);
    m_matrix->setModel(m_matrixModel);
    m_matrix->setSelectionMode(QAbstractItemView::SingleSelection);
    m_matrix->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_matrix->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_matrix->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_matrix->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_matrix->setItemDelegate(new HeatMapDelegate(m_matrix));
    m_pairsModel = new SimilarityPairsModel(this);
    m_pairs = new FrozenColumnsView(u"asgPairs"_s, upper);
    m_pairs->setModel(m_pairsModel);
    m_pairs->setFrozenColumns(2);
    upper->addWidget(m_matrix);
    upper->addWidget(m_pairs);
    upper->setSizes({420, 600});

    auto* evidenceBox = new QGroupBox(u"雷同证据（双击查看报价对比）"_s, rows);
    auto* evidenceLayout = new QVBoxLayout(evidenceBox);
    m_evidenceModel = new SimilarityEvidenceModel(this);
    m_evidence = new FrozenColumnsView(u"asgEvidence"_s, evidenceBox);
    m_evidence->setModel(m_evidenceModel);
    evidenceLayout->addWidget(m_evidence);
    rows->addWidget(upper);
    rows->addWidget(evidenceBox);
    rows->setStretchFactor(0, 1);
    rows->setStretchFactor(1, 1);
    layout->addWidget(rows, 1);

    // The list's current row drives the evidence through pairSelected.
    connect(m_pairs->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &BidSimilarityScreen::pairSelected);
    connect(m_matrix->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) {
                // Cells without a pair are ignored, and so are changes that selectPair or
                // pairSelected make themselves while m_syncing is set.
                if (const analysis::PairSimilarity* pair = m_matrixModel->pairAt(index); pair && !m_syncing)
                    selectPair(pair->a, pair->b);
            });
    connect(m_evidence, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { openEvidence(index.row()); });
}

QWidget* BidSimilarityScreen::buildTop()
{
    auto* top = new QWidget(this);
    auto* layout = new QHBoxLayout(top);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout;
    m_screens = new QLabel(top);
    m_screens->setObjectName(u"lblScreens"_s);
    m_screens->setTextFormat(Qt::RichText);
    m_weights = new QLabel(top);
    m_weights->setObjectName(u"lblWeights"_s);
    m_weights->setWordWrap(true);
    texts->addWidget(m_screens);
    texts->addWidget(m_weights);
    layout->addLayout(texts, 1);
    m_export = new QPushButton(u"导出Excel"_s, top);
    m_export->setObjectName(u"btnExport"_s);
    layout->addWidget(m_export, 0, Qt::AlignTop);
    connect(m_export, &QPushButton::clicked, this, &BidSimilarityScreen::exportSpreadsheet);
    auto* pdf = new QPushButton(u"导出PDF"_s, top);
    pdf->setObjectName(u"btnExportPdf"_s);
    layout->addWidget(pdf, 0, Qt::AlignTop);
    connect(pdf, &QPushButton::clicked, this, &BidSimilarityScreen::exportPdf);
    return top;
}

void BidSimilarityScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The analysis runs on the first show, not on construction; later shows keep it until reload
    // is called again.
    if (!m_opened)
        reload();
}

void BidSimilarityScreen::reload()
{
    // Set before the project check, so a screen without a project does not retry on every show.
    m_opened = true;
    if (!m_context.data.hasProject())
        return;
    RunGuarded(m_context.data.prompter(), [this] {
        const review::ReviewContext review = CurrentReviewContext(m_context.data, m_context.settings);
        m_analysis = analysis::AnalyseSimilarity(m_context.data.project(), review);
    });
    // The models are fed whatever m_analysis holds after the guarded run.
    m_matrixModel->setAnalysis(m_analysis);
    m_pairsModel->setAnalysis(m_analysis);
    m_pairs->resizeColumnsToContents();
    showScreens();
    // The first pair is selected so the evidence pane is filled; with no pairs the evidence is
    // cleared.
    if (!m_analysis.pairs.isEmpty())
        selectPair(m_analysis.pairs.first().a, m_analysis.pairs.first().b);
    else
        m_evidenceModel->setEvidence({}, {}, {});
}

void BidSimilarityScreen::showScreens()
{
    const analysis::MarketScreens& s = m_analysis.screens;
    m_screens->setText(u"全体投标（%1家）：%2；%3"_s.arg(s.bidders).arg(
        ScreenText(u"总价变异系数 CV"_s, s.cv, s.cvSuspicious,
                   u"低于"_s + QString::number(analysis::kSuspiciousCvBelow)),
        ScreenText(u"最低两价相对距离 RD"_s, s.relativeDistance, s.rdSuspicious,
                   u"高于"_s + QString::number(analysis::kSuspiciousRdAbove))));
    m_weights->setText(u"综合得分权重："_s + analysis::SimilarityWeightsText(m_analysis.weights));
}

// Linear search over the analysis' bidders; an unknown id gives an empty string.
QString BidSimilarityScreen::bidderName(qint64 tbrid) const
{
    for (const analysis::ComparisonBidder& bidder : m_analysis.bidders)
        if (bidder.tbrid == tbrid)
            return bidder.name;
    return {};
}

void BidSimilarityScreen::selectPair(qint64 a, qint64 b)
{
    // Pairs missing from the list are ignored.
    const int row = m_pairsModel->rowOfPair(a, b);
    if (row < 0)
        return;
    m_syncing = true;
    // The guard resets m_syncing on every way out, so the matrix handler stays quiet only for this
    // call.
    const auto done = qScopeGuard([this] { m_syncing = false; });
    m_matrix->setCurrentIndex(m_matrixModel->indexOfPair(a, b));
    // Moving the list's row fires pairSelected, which loads the evidence. If the row is already
    // current no signal comes, so the evidence is loaded directly.
    if (m_pairs->currentIndex().row() != row)
        m_pairs->setCurrentIndex(m_pairsModel->index(row, 2));
    else
        loadEvidence(m_pairsModel->pair(row));
}

void BidSimilarityScreen::pairSelected()
{
    const int row = m_pairs->currentIndex().row();
    // The current index can be invalid (row -1) after a model reset.
    if (row < 0 || row >= m_pairsModel->rowCount())
        return;
    const analysis::PairSimilarity& pair = m_pairsModel->pair(row);
    // A change the user makes in the list moves the matrix to match; m_syncing keeps the matrix
    // handler from calling selectPair back.
    if (!m_syncing) {
        m_syncing = true;
        m_matrix->setCurrentIndex(m_matrixModel->indexOfPair(pair.a, pair.b));
        m_syncing = false;
    }
    loadEvidence(pair);
}

void BidSimilarityScreen::loadEvidence(const analysis::PairSimilarity& pair)
{
    m_evidenceModel->setEvidence(analysis::PairEvidenceOf(m_analysis, pair.a, pair.b), bidderName(pair.a),
                                 bidderName(pair.b));
    m_evidence->resizeColumnsToContents();
    // After sizing to contents, column 3 is held between 120 and 280 pixels so long text does not
    // take the whole width.
    m_evidence->setColumnWidth(3, std::clamp(m_evidence->columnWidth(3), 120, 280));
}

void BidSimilarityScreen::openEvidence(int row)
{
    if (row < 0 || row >= m_evidenceModel->rowCount())
        return;
    const analysis::PairEvidence& evidence = m_evidenceModel->evidence().at(row);
    ProjectWorkspace* workspace = ProjectWorkspace::instance();
    // Rows without a positive control key, or a missing workspace, open nothing.
    if (evidence.controlKey <= 0 || !workspace)
        return;
    // The workspace replaces this screen: that happens once this handler has returned.
    const analysis::ComparisonTable table = evidence.table;
    const qint64 key = evidence.controlKey;
    // The workspace is the context object, so the call is dropped if the workspace is destroyed
    // first.
    QTimer::singleShot(0, workspace, [workspace, table, key] {
        NavigationBar* bar = workspace->navigationBar();
        const QPair<int, int> item = bar->findItem(u"辅助分析"_s, u"报价对比"_s);
        // Nothing happens if the navigation bar has no "辅助分析 / 报价对比" item; otherwise its header is
        // activated and the item clicked before the row is selected.
        if (item.first < 0)
            return;
        bar->setActiveHeader(item.first);
        workspace->clickItem(item.first, item.second);
        if (auto* screen = qobject_cast<PriceComparisonScreen*>(workspace->currentScreen()))
            screen->selectControlRow(table, key);
    });
}

void BidSimilarityScreen::exportSpreadsheet()
{
    core::Prompter& prompter = m_context.data.prompter();
    const QString path = ChooseExportFile(prompter, u"导出Excel"_s, u"Excel文件(*.xlsx)|*.xlsx"_s,
                                          u"雷同性分析.xlsx"_s, u"xlsx"_s);
    // An empty path means the file choice was cancelled.
    if (path.isEmpty())
        return;
    // The notice appears only when the workbook was written without error.
    if (RunGuarded(prompter, [&] { analysis::ExportSimilarityWorkbook(m_analysis, path); }))
        ShowExportNotice(this, path);
}

void BidSimilarityScreen::exportPdf()
{
    core::Prompter& prompter = m_context.data.prompter();
    const QString path =
        ChooseExportFile(prompter, u"导出PDF"_s, u"PDF 文件 (*.pdf)"_s, u"雷同性分析.pdf"_s, u"pdf"_s);
    if (path.isEmpty())
        return;
    const bool written = RunGuarded(prompter, [&] {
        const core::HomeFolder& home = m_context.data.home();
        // The default report templates are written into the home folder before the report is built
        // from them.
        core::WriteDefaultReportTemplates(home);
        const auto document =
            reportrender::BuildSimilarityReport(home, m_analysis, m_context.data.projectName(), &prompter);
        reportrender::WritePdf(*document, path);
    });
    // The notice appears only when the whole guarded block, including writing the PDF, finished.
    if (written)
        ShowExportNotice(this, path);
}

} // namespace bidreview::ui
