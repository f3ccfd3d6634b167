/*
 * Holds the last chosen comparison row in one process-wide static, and builds a three-entry table
 * combo whose item data is the ComparisonTable value as an int. ComboTable reads that value back
 * and SetComboTable selects it.
 */
#include "analysis/AnalysisSelection.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

// Function-local static, created on the first call; it stays empty until SetLastComparisonItem
// stores a row.
std::optional<ComparisonItem>& Last()
{
    static std::optional<ComparisonItem> item;
    return item;
}

} // namespace

std::optional<ComparisonItem> LastComparisonItem()
{
    return Last();
}

void SetLastComparisonItem(std::optional<ComparisonItem> item)
{
    Last() = item;
}

QComboBox* MakeComparisonTableCombo(const QString& name, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItem(u"分部分项清单"_s, int(analysis::ComparisonTable::BillItems));
    combo->addItem(u"措施项目"_s, int(analysis::ComparisonTable::MeasureItems));
    combo->addItem(u"材料设备"_s, int(analysis::ComparisonTable::Materials));
    return combo;
}

analysis::ComparisonTable ComboTable(const QComboBox& combo)
{
    return analysis::ComparisonTable(combo.currentData().toInt());
}

void SetComboTable(QComboBox& combo, analysis::ComparisonTable table)
{
    // A table missing from the combo leaves the current choice as it is.
    const int index = combo.findData(int(table));
    if (index >= 0)
        combo.setCurrentIndex(index);
}

} // namespace bidreview::ui
