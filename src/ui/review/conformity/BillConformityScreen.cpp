/*
 * Assembles the bill check screen: one pane for the stage's bidders and tree, with one item page
 * for bill items and one for measure items as its tabs. The pane's loader loads whichever tab is
 * current. Layouts load only after both pages exist, so their grids get layouts too.
 */
#include "review/conformity/BillConformityScreen.h"

#include "review/conformity/ConformityCounts.h"
#include "review/conformity/ConformityItemPage.h"
#include "review/status/RejectionCode.h"
#include "store/DataModule.h"

#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {
constexpr int kStageCode = review::RejectionCode::BillCheck;
}

BillConformityScreen::BillConformityScreen(ScreenContext context, QWidget* parent)
    : ReviewScreen(context, u"TfrmCheckQD"_s, u"清单核对"_s, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4); // the bill's rows need the height on a laptop
    m_pane = makePane({kStageCode, u"asgCheckQD_TBR"_s, u"tvCheckQD"_s, true}, this);
    layout->addWidget(m_pane);
    m_pages[BillItemsPage] = new ConformityItemPage(context, *m_pane, review::ItemTable::BillItems, this);
    m_pages[MeasureItemsPage] =
        new ConformityItemPage(context, *m_pane, review::ItemTable::MeasureItems, this);
    m_pane->pages()->addTab(m_pages[BillItemsPage], u"分部分项清单"_s);
    m_pane->pages()->addTab(m_pages[MeasureItemsPage], u"措施项目清单"_s);

    // m_pages is indexed by tab index, which holds because the tabs are added in the order of the
    // Page enum.
    m_pane->setLoader([this] { m_pages[m_pane->pages()->currentIndex()]->load(); });
    loadLayouts();
}

void BillConformityScreen::opened()
{
    m_pane->open();
    // Called after open, because the checkbox reflects the review context that open reads.
    m_pages[BillItemsPage]->showBlankCodeSetting();
}

} // namespace bidreview::ui
