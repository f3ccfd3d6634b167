/*
 * Checks AggregateConsumption, which turns an item's HLXML breakdown text into a list of resources
 * with their totals, and SortByQuantity. Each parameter case gives the text and the expected
 * entries in list order. Names must match exactly, and quantities must agree within 1e-9. Empty,
 * truncated or non-XML text must give an empty list.
 */
#include "ParamNames.h"
#include "review/consumption/AggregateConsumption.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace bidreview;

namespace {

struct AggregateCase
{
    const char* label;
    const char16_t* consumption;                             // HLXML
    std::vector<std::pair<const char16_t*, double>> entries; // name, quantity, in list order
};
BIDREVIEW_PRINT_CASE_LABEL(AggregateCase);

class ConsumptionAggregate : public ::testing::TestWithParam<AggregateCase>
{
};

TEST_P(ConsumptionAggregate, GivesTheItemsResourcesWithTheirTotals)
{
    const review::ConsumptionList list =
        review::AggregateConsumption(QString::fromUtf16(GetParam().consumption));
    // ASSERT ends the test before the loop can index past a shorter list.
    ASSERT_EQ(list.size(), qsizetype(GetParam().entries.size()));
    for (size_t i = 0; i < GetParam().entries.size(); ++i) {
        EXPECT_EQ(list.at(qsizetype(i)).name, QString::fromUtf16(GetParam().entries[i].first)) << i;
        EXPECT_NEAR(list.at(qsizetype(i)).quantity, GetParam().entries[i].second, 1e-9) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Review, ConsumptionAggregate,
    ::testing::Values(
        AggregateCase{"a mix of 0.3 per unit of a resource of 2 per quota unit under a quantity of 10",
                      u"<QDXM><DE GCSL=\"10\"><DEXHL><CLHL BH=\"800101\" MC=\"砌筑砂浆\" GG=\"M5\" DW=\"m3\" "
                      u"SL=\"2\"><PHB><CL BH=\"040101\" MC=\"水泥\" GG=\"32.5\" DW=\"t\" SL=\"0.3\"/></PHB>"
                      u"</CLHL></DEXHL></DE></QDXM>",
                      {{u"砌筑砂浆", 20}, {u"水泥", 6}}},
        AggregateCase{"the same resource in two quotas in another letter case and with blanks is one entry",
                      u"<QDXM><DE GCSL=\"1\"><DEXHL><CLHL MC=\"Steel \" GG=\"HRB400\" DW=\"t\" SL=\"1\"/>"
                      u"<CLHL MC=\"人工\" DW=\"工日\" SL=\"3\"/></DEXHL></DE>"
                      u"<DE GCSL=\"2\"><DEXHL><CLHL MC=\"steel\" GG=\" hrb400\" DW=\"T\" SL=\"0.5\"/>"
                      u"</DEXHL></DE></QDXM>",
                      {{u"Steel ", 2}, {u"人工", 3}}},
        AggregateCase{
            "attribute and element names in any letter case, exponents as the tools write them",
            u"<qdxm><de gcsl=\"4\"><dexhl><x mc=\"水\" dw=\"m3\" sl=\"2.5e-01\"/></dexhl></de></qdxm>",
            {{u"水", 1}}},
        AggregateCase{"empty text", u"", {}},
        AggregateCase{"a breakdown cut short", u"<QDXM><DE GCSL=\"1\"><DEXHL><CLHL MC=\"水\"", {}},
        AggregateCase{"text that is no XML", u"定额消耗量", {}}),
    test::NameFromLabel{});

TEST(ConsumptionSort, PutsTheLargestQuantityFirst)
{
    // Fields by position: code, name, an unset text, unit, quantity and partner. Every partner
    // starts at 0.
    review::ConsumptionList list{{{}, QStringLiteral("a"), {}, {}, 1, 0},
                                 {{}, QStringLiteral("b"), {}, {}, 5, 0},
                                 {{}, QStringLiteral("c"), {}, {}, 3, 0}};
    review::SortByQuantity(list);
    // Quantities 5, 3, 1 give the order b, c, a.
    EXPECT_EQ(list.at(0).name + list.at(1).name + list.at(2).name, QStringLiteral("bca"));
    // The first entry was built with partner 0, so -1 shows that sorting clears the pairing.
    EXPECT_EQ(list.at(0).partner, -1);
}

} // namespace
