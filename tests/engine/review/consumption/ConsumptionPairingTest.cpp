#include "ParamNames.h"
#include "review/ReviewFixture.h"
#include "review/consumption/PairConsumption.h"
#include "store/RowWriter.h"

#include <gtest/gtest.h>

#include <array>

using namespace bidreview;
using namespace Qt::StringLiterals;

namespace {

struct PairingCase
{
    const char* label;
    review::ConsumptionPairing mode;
    std::array<int, 3> partners; // of the control entries 水泥, 中砂, 钢筋
};
BIDREVIEW_PRINT_CASE_LABEL(PairingCase);

review::ConsumptionEntry Entry(const QString& code, const QString& name, const QString& unit)
{
    return {code, name, QString(), unit, 1, -1};
}

// Control: 水泥 with a long regional code, 中砂 without code, 钢筋 whose code only the material links
// know. Bidder: a codeless 中砂 written with a blank, 水泥 under another name with the same code tail,
// a codeless 其他, and the linked 钢筋 under its own code.
review::ConsumptionList ControlList()
{
    return {Entry(u"GD0001000000000012"_s, u"水泥"_s, u"t"_s), Entry(QString(), u"中砂"_s, u"m3"_s),
            Entry(u"L1"_s, u"钢筋"_s, u"t"_s)};
}

review::ConsumptionList BidderList()
{
    return {Entry(QString(), u"中 砂"_s, u"M3"_s), Entry(u"fj001000000000012"_s, u"硅酸盐水泥"_s, u"t"_s),
            Entry(QString(), u"其他"_s, u"项"_s), Entry(u"t9"_s, u"螺纹钢"_s, u"t"_s)};
}

qint64 AddResource(store::Database& db, qint64 owner, qint64 unit, const QString& code, qint64 link)
{
    return store::RowWriter(db, u"YSJG"_s)
        .set(u"TBRID"_s, owner)
        .set(u"DWGCID"_s, unit)
        .set(u"BH"_s, code)
        .set(u"DYID"_s, link)
        .insert();
}

class ConsumptionPairing : public ::testing::TestWithParam<PairingCase>
{
};

TEST_P(ConsumptionPairing, GivesEachControlEntryItsPartner)
{
    reviewtest::ReviewFixture f;
    store::Database& db = f.db();
    const qint64 controlUnit =
        db.scalar(u"SELECT DWGCID FROM DWGC WHERE TBRID=?1"_s, {f.ids().control}).toLongLong();
    const qint64 bidderUnit =
        db.scalar(u"SELECT DWGCID FROM DWGC WHERE TBRID=?1"_s, {f.ids().clean}).toLongLong();
    // 钢筋's control resource ends with its code; a codeless pair is linked too, which proves nothing.
    AddResource(db, f.ids().clean, bidderUnit, u"T9"_s,
                AddResource(db, f.ids().control, controlUnit, u"99L1"_s, 0));
    AddResource(db, f.ids().clean, bidderUnit, QString(),
                AddResource(db, f.ids().control, controlUnit, QString(), 0));

    review::ConsumptionList control = ControlList();
    review::PairConsumption(db, control, BidderList(), GetParam().mode, bidderUnit);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(control.at(i).partner, GetParam().partners[size_t(i)]) << control.at(i).name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Review, ConsumptionPairing,
    ::testing::Values(
        PairingCase{"by code the last 15 characters in any case, a codeless entry has no partner",
                    review::ConsumptionPairing::ByCode,
                    {1, -1, -1}},
        PairingCase{"by name size and unit normalised, else by the material links",
                    review::ConsumptionPairing::ByNameSizeUnit,
                    {-1, 0, 3}},
        PairingCase{"by display order", review::ConsumptionPairing::ByOrder, {0, 1, 2}},
        PairingCase{"by the material links only, a codeless entry has no partner",
                    review::ConsumptionPairing::ByMaterialLinks,
                    {-1, -1, 3}}),
    test::NameFromLabel{});

TEST(ConsumptionPairingOrder, LeavesTheEntriesBeyondTheBiddersListWithoutPartner)
{
    reviewtest::ReviewFixture f;
    review::ConsumptionList control = ControlList();
    review::PairConsumption(f.db(), control, {Entry(QString(), u"水"_s, u"t"_s)},
                            review::ConsumptionPairing::ByOrder, 0);
    EXPECT_EQ(control.at(0).partner, 0);
    EXPECT_EQ(control.at(1).partner, -1);
}

} // namespace
