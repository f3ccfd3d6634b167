#pragma once

#include "analysis/ComparisonTable.h"

#include <QtGlobal>
#include <optional>

class QComboBox;
class QWidget;

namespace bidreview::ui {

// The control price row last selected in "报价对比". The workspace shows one screen at a time, so
// "图表分析" picks the row up from here when it opens.
struct ComparisonItem
{
    analysis::ComparisonTable table = analysis::ComparisonTable::BillItems;
    qint64 key = 0;
};

std::optional<ComparisonItem> LastComparisonItem();
void SetLastComparisonItem(std::optional<ComparisonItem> item);

// The table selector "清单 / 措施 / 材料" both screens show.
QComboBox* MakeComparisonTableCombo(const QString& name, QWidget* parent);
analysis::ComparisonTable ComboTable(const QComboBox& combo);
void SetComboTable(QComboBox& combo, analysis::ComparisonTable table);

} // namespace bidreview::ui
