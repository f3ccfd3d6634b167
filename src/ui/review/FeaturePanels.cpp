#include "review/FeaturePanels.h"

#include "grid/FeatureSegments.h"
#include "grid/GridView.h"
#include "matching/FeatureText.h"
#include "store/DataModule.h"
#include "store/Database.h"
#include "store/RowSet.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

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
    QString bidderText;
    QString controlText;
    if (bidderItem > 0) {
        store::RowSet rows = m_data.project().query(
            u"SELECT t.XMTZ, y.XMTZ FROM FBFX t LEFT JOIN FBFX y ON y.QDID = t.DYID WHERE t.QDID = ?1"_s,
            {bidderItem});
        if (!rows.atEnd()) {
            bidderText = rows.value(0).toString();
            controlText = rows.value(1).toString();
        }
    }
    ShowFeatureSegments(*m_control, controlText);
    ShowFeatureSegments(*m_bidder, bidderText);
}

void FeaturePanels::showControlItem(qint64 controlItem)
{
    const QVariant features =
        controlItem > 0 ? m_data.project().scalar(u"SELECT XMTZ FROM FBFX WHERE QDID = ?1"_s, {controlItem})
                        : QVariant();
    ShowFeatureSegments(*m_control, features.toString());
    ShowFeatureSegments(*m_bidder, QString());
}

} // namespace bidreview::ui
