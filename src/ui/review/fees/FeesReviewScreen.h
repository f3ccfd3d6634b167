#pragma once

#include "review/ReviewScreen.h"

class QTabWidget;

namespace bidreview::ui {

class FeeComparisonPage;
class ServiceFeePage;

// "其它评审" (stage 14): the statutory fee rates and the tax rate, the other items and the general
// contracting service fee against the control price, one page each with its own bidder list and tree.
// Showing a page counts its findings for every bidder first.
class FeesReviewScreen final : public ReviewScreen
{
    Q_OBJECT
  public:
    enum Page { FeesPage = 0, OtherItemsPage = 1, ServiceFeesPage = 2 };

    FeesReviewScreen(ScreenContext context, QWidget* parent = nullptr);

    QTabWidget* pages() const { return m_pages; }
    FeeComparisonPage* feesPage() const { return m_fees; }
    FeeComparisonPage* otherItemsPage() const { return m_otherItems; }
    ServiceFeePage* serviceFeePage() const { return m_serviceFees; }
    ReviewPane* pane(Page page) const;

  protected:
    void opened() override;

  private:
    QTabWidget* m_pages = nullptr;
    FeeComparisonPage* m_fees = nullptr;
    FeeComparisonPage* m_otherItems = nullptr;
    ServiceFeePage* m_serviceFees = nullptr;
};

} // namespace bidreview::ui
