/*
 * Derives every amount of the sample bid model from its lists, rounding each to cents through
 * RoundAmount so totals equal the sums of the rounded parts a file states. Nothing is cached: each
 * total recomputes its children on every call.
 */
#include "samples/BidFileModel.h"

#include <cmath>

namespace bidreview::samples {

namespace {

template <typename List, typename Value> double SumOf(const List& list, Value value)
{
    double total = 0;
    for (const auto& element : list)
        total += value(element);
    // The parts were already rounded by their own amount or total; rounding the sum once more
    // removes floating-point residue.
    return RoundAmount(total);
}

} // namespace

double RoundAmount(double value)
{
    // std::round rounds halves away from zero: 0.125 gives 0.13 and -0.125 gives -0.13.
    return std::round(value * 100.0) / 100.0;
}

double PricedItem::amount() const
{
    // A stated amount wins even when it disagrees with quantity x unit price.
    return statedAmount ? *statedAmount : RoundAmount(quantity * unitPrice);
}

double Division::total() const
{
    return SumOf(items, [](const PricedItem& item) { return item.amount(); });
}

double RateMeasure::amount() const
{
    return RoundAmount(base * rate / 100.0);
}

double MeasureGroup::total() const
{
    return RoundAmount(SumOf(rateMeasures, [](const RateMeasure& m) { return m.amount(); }) +
                       SumOf(items, [](const PricedItem& item) { return item.amount(); }));
}

double FeeRow::amount() const
{
    return RoundAmount(base * rate / 100.0);
}

double UnitProject::billTotal() const
{
    return SumOf(divisions, [](const Division& d) { return d.total(); });
}

double UnitProject::measureTotal() const
{
    return SumOf(measureGroups, [](const MeasureGroup& g) { return g.total(); });
}

double UnitProject::otherTotal() const
{
    return SumOf(otherItems, [](const OtherItem& item) { return item.amount; });
}

double UnitProject::feeTotal() const
{
    return SumOf(statutoryFees, [](const FeeRow& fee) { return fee.amount(); });
}

double UnitProject::tax() const
{
    // Tax is taken on the four totals before tax: 9 % on 1000.00 is 90.00, which total() then
    // adds.
    return RoundAmount((billTotal() + measureTotal() + otherTotal() + feeTotal()) * taxRate / 100.0);
}

double UnitProject::total() const
{
    return RoundAmount(billTotal() + measureTotal() + otherTotal() + feeTotal() + tax());
}

double SingleProject::total() const
{
    return SumOf(unitProjects, [](const UnitProject& u) { return u.total(); });
}

double BidDescription::total() const
{
    return SumOf(singleProjects, [](const SingleProject& s) { return s.total(); });
}

qsizetype BidDescription::billItemCount() const
{
    qsizetype count = 0;
    // Counts division items only; measure group items are left out.
    for (const SingleProject& single : singleProjects)
        for (const UnitProject& unit : single.unitProjects)
            for (const Division& division : unit.divisions)
                count += division.items.size();
    return count;
}

} // namespace bidreview::samples
