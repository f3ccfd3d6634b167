/*
 * Builds the other review screen as three tabs: two FeeComparisonPage instances and one
 * ServiceFeePage, each with its own ReviewPane. Only the pane of the visible tab is opened. opened
 * opens the current tab's pane, and a tab change opens the new tab's pane while the screen is
 * visible.
 */
#include "review/fees/FeesReviewScreen.h"

#include "review/fees/FeeComparisonPage.h"
#include "review/fees/ServiceFeePage.h"

#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

FeesReviewScreen::FeesReviewScreen(ScreenContext context, QWidget* parent)
    : ReviewScreen(context, u"TfrmQT"_s, u"其它评审"_s, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(u"pcQT"_s);
    m_fees = new FeeComparisonPage(context, review::FeePage::Fees, m_pages);
    m_otherItems = new FeeComparisonPage(context, review::FeePage::OtherItems, m_pages);
    m_serviceFees = new ServiceFeePage(context, m_pages);
    m_pages->addTab(m_fees, u"规费费率与税金"_s);
    m_pages->addTab(m_otherItems, u"其他项目清单"_s);
    m_pages->addTab(m_serviceFees, u"总承包服务费"_s);
    layout->addWidget(m_pages);
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) {
        // Tab changes made while the screen is hidden open nothing; opened covers the shown tab
        // later.
        if (isVisible())
            pane(Page(page))->open();
    });
    loadLayouts();
}

ReviewPane* FeesReviewScreen::pane(Page page) const
{
    // The Page values must follow the tab order above; any other index falls back to the fees
    // pane.
    switch (page) {
    case OtherItemsPage:
        return m_otherItems->pane();
    case ServiceFeesPage:
        return m_serviceFees->pane();
    default:
        return m_fees->pane();
    }
}

void FeesReviewScreen::opened()
{
    pane(Page(m_pages->currentIndex()))->open();
}

} // namespace bidreview::ui
