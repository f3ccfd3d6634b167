/*
 * Builds two titled grids side by side and a FeaturePanelPair that compares their rows. showItem
 * and showControlItem fill both grids through ShowFeatureSegments, reading features from the
 * project for a positive id and showing empty text otherwise.
 */
#include "review/FeaturePanels.h"

#include "grid/FeatureSegments.h"
#include "grid/GridView.h"
#include "matching/FeatureText.h"
#include "review/common/ItemFeatures.h"
#include "store/DataModule.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

// Each grid sits in its own group box added to the row; the box belongs to parent, the grid to the
// box.
GridView* AddPanel(QHBoxLayout& row, const QString& title, const QString& gridName, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* grid = new GridView(gridName, group);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(grid);
    row.addWidget(group);
    return grid;
}

} // namespace

FeaturePanels::FeaturePanels(store::DataModule& data, QWidget* parent) : QWidget(parent), m_data(data)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_control = AddPanel(*row, u"预算造价项目特征"_s, u"asgYSXMTZ"_s, this);
    m_bidder = AddPanel(*row, u"投标人项目特征"_s, u"asgTBXMTZ"_s, this);
    // Left empty when feature numbers are compared, so the pair compares raw text. Otherwise both
    // sides pass through NormaliseFeatureText first, so differing enumeration markers do not show
    // as a difference.
    FeaturePanelPair::Normaliser normalise;
    if (!m_data.parameters().compareFeatureNumbers)
        normalise = [](const QString& text) { return matching::NormaliseFeatureText(text, {}); };
    m_pair = new FeaturePanelPair(*m_control, *m_bidder, normalise);
    // Owned by the panels' parent, not by one panel: the pair then goes after both grids are gone and
    // never reaches into a grid that is half destroyed.
    m_pair->setParent(this);
}

void FeaturePanels::showItem(qint64 bidderItem)
{
    const review::ItemFeatures features =
        bidderItem > 0 ? review::BillItemFeatures(m_data.project(), bidderItem) : review::ItemFeatures{};
    ShowFeatureSegments(*m_control, features.control);
    ShowFeatureSegments(*m_bidder, features.bidder);
}

void FeaturePanels::showControlItem(qint64 controlItem)
{
    ShowFeatureSegments(*m_control, controlItem > 0
                                        ? review::ControlBillItemFeatures(m_data.project(), controlItem)
                                        : QString());
    // Emptied so that the features of a previously shown bidder item do not stay beside the
    // control item.
    ShowFeatureSegments(*m_bidder, QString());
}

} // namespace bidreview::ui
