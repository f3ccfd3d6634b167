/*
 * A page that shows the current project's totals chart. It loads on its first show and again
 * whenever reload() is called.
 */
#include "analysis/TotalsChartTab.h"
#include "shell/GuardedAction.h"

#include "analysis/AnalysisCharts.h"
#include "analysis/ChartData.h"
#include "analysis/ChartPanel.h"
#include "review/CurrentReviewContext.h"
#include "store/DataModule.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

TotalsChartTab::TotalsChartTab(ScreenContext context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(u"tsTotalsChart"_s);
    auto* layout = new QVBoxLayout(this);
    m_panel = new ChartPanel(u"chtTotals"_s, u"投标总价对比.png"_s, m_context.data.prompter(), this);
    layout->addWidget(m_panel);
}

void TotalsChartTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show loads. Later shows keep the chart already drawn.
    if (!m_loaded)
        reload();
}

void TotalsChartTab::reload()
{
    // Set before the project check, so a first show without a project also counts as loaded and
    // later shows do not try again.
    m_loaded = true;
    if (!m_context.data.hasProject())
        return;
    RunGuarded(m_context.data.prompter(), [this] {
        const review::ReviewContext review = CurrentReviewContext(m_context.data, m_context.settings);
        m_panel->setChart(MakeTotalsChart(analysis::LoadTotalsChartData(m_context.data.project(), review)));
    });
}

} // namespace bidreview::ui
