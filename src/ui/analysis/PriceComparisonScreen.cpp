/*
 * Runs the "报价对比" screen: a filter bar, a structure tree on the left, and tabs holding the
 * comparison grid with its item chart and the unlinked rows per bidder. The first show calls open,
 * which builds the tree, selects its root and calls reload. reload runs ComparePrices with
 * currentFilter, fills the model, fits the columns, refills the unlinked bidder combo and selects
 * the first row. That selection makes rowSelected remember the row and draw its chart. m_quiet
 * mutes the reloads that the tree, combo, checkbox and edit signals would fire while the code
 * itself changes them. selectControlRow lets other screens jump to a control row.
 */
#include "analysis/PriceComparisonScreen.h"
#include "shell/ExportNotice.h"
#include "shell/GuardedAction.h"
#include "shell/SaveFileChoice.h"

#include "analysis/AnalysisCharts.h"
#include "analysis/AnalysisSelection.h"
#include "analysis/ChartPanel.h"
#include "analysis/ComparisonModel.h"
#include "analysis/UnlinkedModel.h"
#include "grid/FrozenColumnsView.h"
#include "matching/StructureTree.h"
#include "review/CurrentReviewContext.h"
#include "store/DataModule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

// Empty text: no threshold. Text that is no number counts as none too, as the review screens' fields.
std::optional<double> Threshold(const QLineEdit& edit)
{
    // The text is trimmed before parsing, so " 0.3 " gives 0.3, while "abc" gives no threshold.
    // "0" is a real threshold of 0.
    bool ok = false;
    const double value = edit.text().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QLineEdit* ThresholdEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFixedWidth(70);
    edit->setAlignment(Qt::AlignRight);
    edit->setPlaceholderText(u"不限"_s);
    return edit;
}

// The returned guard clears the flag when it leaves scope, including when an exception passes
// through.
auto Quietly(bool& flag)
{
    flag = true;
    return qScopeGuard([&flag] { flag = false; });
}

} // namespace

PriceComparisonScreen::PriceComparisonScreen(ScreenContext context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(u"TfrmPriceCompare"_s);
    setWindowTitle(u"报价对比"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(buildFilterBar());

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    m_tree = new QTreeWidget(splitter);
    m_tree->setObjectName(u"tvNode"_s);
    m_tree->setHeaderHidden(true);
    SetSelectedNodeColor(*m_tree, m_context.settings);
    m_pages = new QTabWidget(splitter);
    m_pages->setObjectName(u"pcPages"_s);
    m_pages->addTab(buildComparisonPage(), u"报价对比"_s);
    m_pages->addTab(buildUnlinkedPage(), u"未对应清单"_s);
    splitter->addWidget(m_tree);
    splitter->addWidget(m_pages);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 900});
    layout->addWidget(splitter, 1);

    // Picking a node reruns the comparison for that part of the structure, unless the code itself
    // is changing the selection.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_quiet)
            reload();
    });
}

QWidget* PriceComparisonScreen::buildFilterBar()
{
    auto* bar = new QWidget(this);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(u"对比内容："_s, bar));
    m_table = MakeComparisonTableCombo(u"cbTable"_s, bar);
    layout->addWidget(m_table);
    m_mainOnly = new QCheckBox(u"只看主要项"_s, bar);
    m_mainOnly->setObjectName(u"chkMainOnly"_s);
    layout->addWidget(m_mainOnly);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(u"变异系数＞"_s, bar));
    m_cv = ThresholdEdit(u"edtCV"_s, bar);
    layout->addWidget(m_cv);
    layout->addWidget(new QLabel(u"或 |Z|＞"_s, bar));
    m_z = ThresholdEdit(u"edtZ"_s, bar);
    layout->addWidget(m_z);
    m_details = new QCheckBox(u"显示偏离率及Z值"_s, bar);
    m_details->setObjectName(u"chkDetails"_s);
    layout->addSpacing(12);
    layout->addWidget(m_details);
    layout->addStretch(1);
    m_export = new QPushButton(u"导出Excel"_s, bar);
    m_export->setObjectName(u"btnExport"_s);
    layout->addWidget(m_export);

    connect(m_table, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_quiet)
            reload();
    });
    connect(m_mainOnly, &QCheckBox::toggled, this, [this] {
        if (!m_quiet)
            reload();
    });
    for (QLineEdit* edit : {m_cv, m_z})
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            if (!m_quiet)
                reload();
        });
    // The detail lines need no new comparison: the model repaints, rows get two text lines and the
    // columns are refitted for the longer text.
    connect(m_details, &QCheckBox::toggled, this, [this](bool on) {
        m_model->setDetailLines(on);
        m_grid->setRowLines(on ? 2 : 1);
        fitColumns();
    });
    connect(m_export, &QPushButton::clicked, this, &PriceComparisonScreen::exportSpreadsheet);
    return bar;
}

QWidget* PriceComparisonScreen::buildComparisonPage()
{
    auto* splitter = new QSplitter(Qt::Vertical, this);
    m_model = new ComparisonModel(this);
    m_grid = new FrozenColumnsView(u"asgCompare"_s, splitter);
    m_grid->setModel(m_model);
    m_grid->setFrozenColumns(ComparisonModel::kItemColumns);
    m_itemChart = new ChartPanel(u"chtItem"_s, u"清单单价对比.png"_s, m_context.data.prompter(), splitter);
    m_itemChart->setChart(MakeEmptyChart(u"清单单价对比"_s, u"选择一行"_s));
    splitter->addWidget(m_grid);
    splitter->addWidget(m_itemChart);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    // Only a change of row redraws the item chart; moving to another column of the same row does
    // not.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PriceComparisonScreen::rowSelected);
    return splitter;
}

QWidget* PriceComparisonScreen::buildUnlinkedPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(u"投标人："_s, page));
    m_unlinkedBidder = new QComboBox(page);
    m_unlinkedBidder->setObjectName(u"cbUnlinkedBidder"_s);
    m_unlinkedBidder->setMinimumWidth(240);
    bar->addWidget(m_unlinkedBidder);
    bar->addStretch(1);
    layout->addLayout(bar);
    m_unlinked = new UnlinkedModel(this);
    m_unlinkedGrid = new FrozenColumnsView(u"asgUnlinked"_s, page);
    m_unlinkedGrid->setModel(m_unlinked);
    m_unlinkedGrid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    layout->addWidget(m_unlinkedGrid, 1);
    connect(m_unlinkedBidder, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_quiet)
            showUnlinked();
    });
    return page;
}

void PriceComparisonScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_opened)
        open();
}

void PriceComparisonScreen::open()
{
    m_opened = true;
    if (!m_context.data.hasProject())
        return;
    {
        // The tree is built and its root selected while quiet, so these changes do not trigger a
        // reload each; the single reload comes after the block.
        const auto quiet = Quietly(m_quiet);
        RunGuarded(m_context.data.prompter(), [this] {
            BuildStructureTree(*m_tree, m_context.data, m_context.data.controlPriceId(), true);
        });
        // The whole project first: a committee compares across the structure before narrowing it.
        if (m_tree->topLevelItemCount() > 0) {
            m_tree->setCurrentItem(m_tree->topLevelItem(0));
            m_tree->topLevelItem(0)->setExpanded(true);
        }
    }
    reload();
}

analysis::ComparisonFilter PriceComparisonScreen::currentFilter() const
{
    analysis::ComparisonFilter filter;
    filter.table = ComboTable(*m_table);
    // With no current tree item, filter.node keeps its default.
    if (const QTreeWidgetItem* item = m_tree->currentItem())
        filter.node = {review::NodeLevel(StructureNodeLevelOf(*item)), StructureNodeKey(*item)};
    filter.mainOnly = m_mainOnly->isChecked();
    filter.cvThreshold = Threshold(*m_cv);
    filter.zThreshold = Threshold(*m_z);
    return filter;
}

void PriceComparisonScreen::reload()
{
    if (!m_context.data.hasProject())
        return;
    RunGuarded(m_context.data.prompter(), [this] {
        const review::ReviewContext review = CurrentReviewContext(m_context.data, m_context.settings);
        m_model->setComparison(analysis::ComparePrices(m_context.data.project(), review, currentFilter()));
    });
    fitColumns();
    fillUnlinkedBidders();
    // The current cell goes on the first bidder column, next to the frozen item columns. The row
    // change calls rowSelected, which draws the chart. With no rows, a hint replaces the chart.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, ComparisonModel::kItemColumns));
    else
        m_itemChart->setChart(MakeEmptyChart(u"清单单价对比"_s, u"没有符合条件的行"_s));
}

// Code, unit and prices fit their text; the name gets a readable, bounded width.
void PriceComparisonScreen::fitColumns()
{
    m_grid->resizeColumnsToContents();
    m_grid->setColumnWidth(0, 44);
    // The name column is held between 120 and 260 pixels, whatever its longest text.
    m_grid->setColumnWidth(2, std::clamp(m_grid->columnWidth(2), 120, 260));
    for (int c = ComparisonModel::kItemColumns; c < m_model->columnCount(); ++c)
        m_grid->setColumnWidth(c, std::clamp(m_grid->columnWidth(c), 80, 160));
    m_grid->setFrozenColumns(ComparisonModel::kItemColumns);
}

void PriceComparisonScreen::fillUnlinkedBidders()
{
    // The chosen bidder is kept by tbrid across the refill. An empty combo gives invalid data,
    // which converts to 0.
    const qint64 kept = m_unlinkedBidder->currentData().toLongLong();
    {
        const auto quiet = Quietly(m_quiet);
        m_unlinkedBidder->clear();
        for (const analysis::ComparisonBidder& bidder : m_model->comparison().bidders) {
            qsizetype count = 0;
            for (const analysis::UnlinkedRow& row : m_model->comparison().unlinked)
                count += row.bidder == bidder.tbrid ? 1 : 0;
            m_unlinkedBidder->addItem(u"%1（%2项）"_s.arg(bidder.name).arg(count), bidder.tbrid);
        }
        const int index = m_unlinkedBidder->findData(kept);
        // If the kept bidder is gone, the first bidder is chosen instead.
        m_unlinkedBidder->setCurrentIndex(index >= 0 ? index : 0);
    }
    // This is called directly because the combo's own signal was muted during the refill.
    showUnlinked();
}

void PriceComparisonScreen::showUnlinked()
{
    m_unlinked->setRows(m_model->comparison().unlinked, m_unlinkedBidder->currentData().toLongLong());
    m_unlinkedGrid->resizeColumnsToContents();
    m_unlinkedGrid->setColumnWidth(0, 44);
}

void PriceComparisonScreen::rowSelected()
{
    const int row = m_grid->currentIndex().row();
    // An invalid current index gives row -1, which ends here without touching the chart.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const analysis::PriceComparison& comparison = m_model->comparison();
    const analysis::ComparisonRow& item = comparison.rows[row];
    // The remembered table and key are what LastComparisonItem returns to the chart screen's
    // showRememberedItem.
    SetLastComparisonItem(ComparisonItem{comparison.table, item.key});
    m_itemChart->setChart(MakeItemChart(item, comparison.bidders));
}

bool PriceComparisonScreen::selectControlRow(analysis::ComparisonTable table, qint64 key)
{
    // Opening first builds the tree, so the root can be selected below.
    if (!m_opened)
        open();
    {
        // The filters are cleared and the root is chosen so that the wanted row is not filtered
        // out. Being quiet keeps these changes to the single reload that follows.
        const auto quiet = Quietly(m_quiet);
        SetComboTable(*m_table, table);
        m_mainOnly->setChecked(false);
        m_cv->clear();
        m_z->clear();
        if (m_tree->topLevelItemCount() > 0)
            m_tree->setCurrentItem(m_tree->topLevelItem(0));
    }
    reload();
    // The comparison tab is shown even when the key is not found.
    m_pages->setCurrentIndex(0);
    const int row = m_model->rowOfKey(key);
    // The result is false when the comparison for that table has no row with this key.
    if (row < 0)
        return false;
    const QModelIndex index = m_model->index(row, ComparisonModel::kItemColumns);
    m_grid->setCurrentIndex(index);
    m_grid->scrollTo(index, QAbstractItemView::PositionAtCenter);
    return true;
}

void PriceComparisonScreen::exportSpreadsheet()
{
    core::Prompter& prompter = m_context.data.prompter();
    const QString path = ChooseExportFile(prompter, u"导出Excel"_s, u"Excel文件(*.xlsx)|*.xlsx"_s,
                                          u"报价对比.xlsx"_s, u"xlsx"_s);
    if (path.isEmpty())
        return;
    // The notice appears only when RunGuarded reports that the workbook was written.
    if (RunGuarded(prompter, [&] { analysis::WriteComparisonXlsx(m_model->comparison(), path); }))
        ShowExportNotice(this, path);
}

} // namespace bidreview::ui
