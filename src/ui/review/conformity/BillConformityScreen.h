#pragma once

#include "review/ReviewScreen.h"

namespace bidreview::ui {

class ConformityItemPage;

// "清单核对" (stage 8): per bidder, the changed, extra and missing bill items and quantity-priced
// measure items against the control price, with manual links, flag ticks and the reject tick.
class BillConformityScreen final : public ReviewScreen
{
    Q_OBJECT
  public:
    enum Page { BillItemsPage = 0, MeasureItemsPage = 1 };

    BillConformityScreen(ScreenContext context, QWidget* parent = nullptr);

    ReviewPane* pane() const { return m_pane; }
    ConformityItemPage* page(Page page) const { return m_pages[page]; }

  protected:
    void opened() override;

  private:
    ReviewPane* m_pane = nullptr;
    ConformityItemPage* m_pages[2] = {};
};

} // namespace bidreview::ui
