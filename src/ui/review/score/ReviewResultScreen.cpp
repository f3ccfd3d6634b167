#include "review/score/ReviewResultScreen.h"
#include "shell/GuardedAction.h"

#include "core/EvaluationParameters.h"
#include "grid/GridFill.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "review/ReviewGrids.h"
#include "review/ReviewPage.h"
#include "review/score/Ranking.h"
#include "store/DataModule.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

// Row i of the ranking goes into the i-th data row; a layout without the column "SX" has no place for
// the labels.
void WriteRankLabels(GridView& grid, const QStringList& labels)
{
    const int column = ColumnOfField(grid, u"SX"_s);
    GridModel& model = *grid.gridModel();
    int next = 0;
    for (int row = 0; column >= 0 && row < model.rowCount() && next < labels.size(); ++row)
        if (model.rowInfo(row).isData())
            model.setText(row, column, labels.at(next++));
}

} // namespace

ReviewResultScreen::ReviewResultScreen(ScreenContext context, QWidget* parent)
    : ReviewScreen(context, u"TfrmPSJG"_s, u"评审结果"_s, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    m_pages = new QTabWidget(this);
    // The project's method decides the page; there is nothing for the user to choose.
    m_pages->tabBar()->hide();
    layout->addWidget(m_pages);
    const QString names[2] = {u"asgPSJG_ZDJ"_s, u"asgPSJG_ZH"_s};
    const QString captions[2] = {u"最低价评标法"_s, u"综合评标法"_s};
    for (int page = LowestPricePage; page <= ComprehensivePage; ++page) {
        ReviewPage parts = MakeReviewPage(m_pages);
        m_grids[page] = MakeListGrid(names[page], parts.widget);
        m_grids[page]->setStretchField(u"TBR"_s);
        parts.body->addWidget(m_grids[page], 1);
        m_pages->addTab(parts.widget, captions[page]);
        connect(m_grids[page], &GridView::layoutEdited, this, &ReviewResultScreen::load);
    }
    connect(m_pages, &QTabWidget::currentChanged, this, &ReviewResultScreen::load);
    loadLayouts();
}

void ReviewResultScreen::opened()
{
    const int method = context().data.parameters().evaluationMethod;
    const int page =
        method == core::EvaluationParameters::kComprehensiveMethod ? ComprehensivePage : LowestPricePage;
    if (m_pages->currentIndex() == page)
        load();
    else
        m_pages->setCurrentIndex(page); // loads
}

void ReviewResultScreen::load()
{
    const auto page = Page(m_pages->currentIndex());
    GridView& grid = *m_grids[page];
    // The page shown decides the list, so that either method's result can be looked at.
    core::EvaluationParameters params = context().data.parameters();
    params.evaluationMethod = page;
    RunGuarded(context().data.prompter(), [&] {
        const review::Ranking ranking = review::LoadRanking(context().data.project(), params);
        FillOptions options;
        options.numberColumn = 0;
        FillGrid(grid, ranking.rows, options);
        WriteRankLabels(grid, ranking.labels);
    });
}

} // namespace bidreview::ui
