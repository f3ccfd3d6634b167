#include "samples/BidFileModel.h"

#include <cmath>

namespace bidreview::samples {

namespace {

template <typename List, typename Value>
double sumOf(const List& list, Value value)
{
    double total = 0;
    for (const auto& element : list)
        total += value(element);
    return RoundAmount(total);
}

} // namespace

double RoundAmount(double value)
{
    return std::round(value * 100.0) / 100.0;
}

double PricedItem::amount() const
{
    return RoundAmount(quantity * unitPrice);
}

double Division::total() const
{
    return sumOf(items, [](const PricedItem& item) { return item.amount(); });
}

double RateMeasure::amount() const
{
    return RoundAmount(base * rate / 100.0);
}

double MeasureGroup::total() const
{
    return RoundAmount(sumOf(rateMeasures, [](const RateMeasure& m) { return m.amount(); })
                       + sumOf(items, [](const PricedItem& item) { return item.amount(); }));
}

double FeeRow::amount() const
{
    return RoundAmount(base * rate / 100.0);
}

double UnitProject::billTotal() const
{
    return sumOf(divisions, [](const Division& d) { return d.total(); });
}

double UnitProject::measureTotal() const
{
    return sumOf(measureGroups, [](const MeasureGroup& g) { return g.total(); });
}

double UnitProject::otherTotal() const
{
    return sumOf(otherItems, [](const OtherItem& item) { return item.amount; });
}

double UnitProject::feeTotal() const
{
    return sumOf(statutoryFees, [](const FeeRow& fee) { return fee.amount(); });
}

double UnitProject::tax() const
{
    return RoundAmount((billTotal() + measureTotal() + otherTotal() + feeTotal()) * taxRate / 100.0);
}

double UnitProject::total() const
{
    return RoundAmount(billTotal() + measureTotal() + otherTotal() + feeTotal() + tax());
}

double SingleProject::total() const
{
    return sumOf(unitProjects, [](const UnitProject& u) { return u.total(); });
}

double BidDescription::total() const
{
    return sumOf(singleProjects, [](const SingleProject& s) { return s.total(); });
}

qsizetype BidDescription::billItemCount() const
{
    qsizetype count = 0;
    for (const SingleProject& single : singleProjects)
        for (const UnitProject& unit : single.unitProjects)
            for (const Division& division : unit.divisions)
                count += division.items.size();
    return count;
}

} // namespace bidreview::samples
