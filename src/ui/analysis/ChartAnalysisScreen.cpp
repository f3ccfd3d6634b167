/*
 * Builds the chart screen: a table combo above a vertical splitter, with the totals and deviation
 * panels side by side on top and the item chart below. Nothing is read until the first show, when
 * showEvent calls reload. reload sets the combo to the table last used in "报价对比", draws the totals
 * chart and then calls loadComparison. After that, changing the combo only reruns loadComparison.
 * That recomputes the comparison for the chosen table, redraws the deviation chart and picks the
 * item row through showRememberedItem. Each read runs inside RunGuarded with the project's
 * prompter.
 */
#include "analysis/ChartAnalysisScreen.h"
#include "shell/GuardedAction.h"

#include "analysis/AnalysisCharts.h"
#include "analysis/AnalysisSelection.h"
#include "analysis/ChartData.h"
#include "analysis/ChartPanel.h"
#include "review/CurrentReviewContext.h"
#include "store/DataModule.h"

#include <QChart>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

ChartAnalysisScreen::ChartAnalysisScreen(ScreenContext context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(u"TfrmChartAnalysis"_s);
    setWindowTitle(u"图表分析"_s);
    core::Prompter& prompter = m_context.data.prompter();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(u"单价分布："_s, this));
    m_table = MakeComparisonTableCombo(u"cbTable"_s, this);
    bar->addWidget(m_table);
    bar->addStretch(1);
    layout->addLayout(bar);

    auto* rows = new QSplitter(Qt::Vertical, this);
    auto* top = new QSplitter(Qt::Horizontal, rows);
    m_totals = new ChartPanel(u"chtTotals"_s, u"投标总价对比.png"_s, prompter, top);
    m_deviations = new ChartPanel(u"chtDeviations"_s, u"单价偏离分布.png"_s, prompter, top);
    m_item = new ChartPanel(u"chtItem"_s, u"清单单价对比.png"_s, prompter, rows);
    top->addWidget(m_totals);
    top->addWidget(m_deviations);
    rows->addWidget(top);
    rows->addWidget(m_item);
    // Stretch factors 3 and 2 give the top row three fifths of the spare height and the item chart
    // two fifths.
    rows->setStretchFactor(0, 3);
    rows->setStretchFactor(1, 2);
    layout->addWidget(rows, 1);

    // Before the first show m_opened is false, so a combo change made while the screen is still
    // hidden draws nothing.
    connect(m_table, &QComboBox::currentIndexChanged, this, [this] {
        if (m_opened)
            loadComparison();
    });
}

void ChartAnalysisScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_opened)
        reload();
}

void ChartAnalysisScreen::reload()
{
    // This is set even when no project is open, so later shows do not retry; only an explicit
    // reload loads the charts then.
    m_opened = true;
    if (!m_context.data.hasProject())
        return;
    // When a row was remembered, this puts the combo on that row's table, so the remembered row
    // can be found among the comparison rows.
    if (const std::optional<ComparisonItem> item = LastComparisonItem())
        SetComboTable(*m_table, item->table);
    RunGuarded(m_context.data.prompter(), [this] {
        const review::ReviewContext review = CurrentReviewContext(m_context.data, m_context.settings);
        m_totals->setChart(MakeTotalsChart(analysis::LoadTotalsChartData(m_context.data.project(), review)));
    });
    loadComparison();
}

void ChartAnalysisScreen::loadComparison()
{
    RunGuarded(m_context.data.prompter(), [this] {
        const review::ReviewContext review = CurrentReviewContext(m_context.data, m_context.settings);
        analysis::ComparisonFilter filter;
        filter.table = ComboTable(*m_table);
        m_comparison = analysis::ComparePrices(m_context.data.project(), review, filter);
        m_deviations->setChart(MakeDeviationChart(analysis::DeviationsByBidder(m_comparison)));
    });
    showRememberedItem();
}

// The row chosen in "报价对比" when it belongs to this table, else the first row bidders priced.
void ChartAnalysisScreen::showRememberedItem()
{
    const std::optional<ComparisonItem> item = LastComparisonItem();
    const analysis::ComparisonRow* shown = nullptr;
    // A row matching the remembered key and table wins and stops the loop. Until then, the first
    // row with prices is kept as a fallback. For example, with rows A (no prices), B (3 prices)
    // and C (remembered), shown becomes B at B and then C at C.
    for (const analysis::ComparisonRow& row : m_comparison.rows) {
        if (item && item->table == m_comparison.table && row.key == item->key) {
            shown = &row;
            break;
        }
        if (!shown && row.stats.count > 0)
            shown = &row;
    }
    // With no match and no priced row, for example an empty table, the item chart shows a hint
    // instead.
    if (shown)
        showItem(*shown, m_comparison.bidders);
    else
        m_item->setChart(MakeEmptyChart(u"清单单价对比"_s, u"在「报价对比」中选择一行"_s));
}

void ChartAnalysisScreen::showItem(const analysis::ComparisonRow& row,
                                   const QList<analysis::ComparisonBidder>& bidders)
{
    m_item->setChart(MakeItemChart(row, bidders));
}

} // namespace bidreview::ui
