/*
 * Tests NormaliseFeatureText, which reduces a feature description to a form that can be compared,
 * and RecomputeFeatureTexts, which stores that form in XMTZ1 for the flag computation.
 * SameFeatures normalises both texts with the same options and compares the results. The two
 * MatchingOptions values differ only in the one flag the cases turn on.
 */
#include "MatchingFixture.h"

#include "matching/BillItemMatching.h"
#include "matching/FeatureText.h"
#include "matching/StructureMatching.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::matching;
using namespace bidreview::matchingtest;
using namespace Qt::Literals::StringLiterals;

namespace {

// With the flag false, enumeration markers such as 1、 and (1) are dropped before comparing; with
// it true they stay, as the first three cases show.
const MatchingOptions kNumbersIgnored{false};
const MatchingOptions kNumbersCompared{true};

bool SameFeatures(const char* a, const char* b, const MatchingOptions& options)
{
    return NormaliseFeatureText(QString::fromUtf8(a), options) ==
           NormaliseFeatureText(QString::fromUtf8(b), options);
}

} // namespace

TEST(MatchingFeatureText, WhatCountsAsTheSameFeatures)
{
    struct Case
    {
        const char* a;
        const char* b;
        bool sameWithNumbersIgnored;
        bool sameWithNumbersCompared;
    };
    // Full-width brackets, colons and commas equal their ASCII forms, and whitespace and repeated
    // // make no difference. 1. is kept even with the flag false, and two empty texts are the
    // same.
    const Case cases[] = {
        {"1、混凝土强度等级：C30//2、部位：基础", " 混凝土强度等级:C30 // 部位:基础 ", true, false},
        {"(1)土壤类别//(2)挖土深度", "土壤类别//挖土深度", true, false},
        {"　1、厚度", "厚度", true, false},
        {"规格（mm）：｛20，30｝", "规格(mm):{20,30}", true, true},
        {"a////b//", "a//b", true, true},
        {"a b\t", "ab", true, true},
        {"1.土壤类别", "土壤类别", false, false}, // "1." is not an enumeration marker
        {"C30", "C25", false, false},
        {"", "", true, true},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(SameFeatures(k.a, k.b, kNumbersIgnored), k.sameWithNumbersIgnored) << k.a << " | " << k.b;
        EXPECT_EQ(SameFeatures(k.a, k.b, kNumbersCompared), k.sameWithNumbersCompared) << k.a << " | " << k.b;
    }
    // The separators themselves vanish from the result, leaving the items joined directly.
    EXPECT_EQ(NormaliseFeatureText(u"1、部位：基础//2、强度：C30"_s, kNumbersIgnored),
              u"部位:基础强度:C30"_s);
}

TEST(MatchingFeatureText, RecomputedTextsDecideTheFeatureFlag)
{
    MatchingFixture f;
    const Branch c = f.addBranch(f.control(), 0);
    const qint64 bidder = f.addBidder();
    const Branch t = f.addBranch(bidder, c.project);
    MatchStructureByName(f.db(), f.control(), bidder, t.project);
    f.addBillItem(c.division, u"010101001001"_s, {{"XMTZ", u"1、土壤类别：三类土//2、挖土深度：2m"_s}});
    const qint64 b =
        f.addBillItem(t.division, u"010101001001"_s, {{"XMTZ", u"土壤类别:三类土 // 挖土深度:2m"_s}});
    // A null XMTZ must stay null in XMTZ1 rather than become an empty text.
    const qint64 empty = f.addBillItem(t.division, u"010101001002"_s, {{"XMTZ", QVariant()}});

    // The recompute overwrites the c30 default the fixture puts in XMTZ1, so the flag depends only
    // on XMTZ.
    RecomputeFeatureTexts(f.db(), kNumbersIgnored);
    MatchBillItems(f.db(), f.control(), bidder);
    EXPECT_EQ(f.value(u"FBFX"_s, b, u"isXMTZDiff"_s).toInt(), 0);
    EXPECT_TRUE(f.value(u"FBFX"_s, empty, u"XMTZ1"_s).isNull());

    // With markers kept, the control text with 1、 and 2、 no longer equals the bidder's.
    // ComputeBillItemFlags recomputes the flag on the existing links without matching again.
    RecomputeFeatureTexts(f.db(), kNumbersCompared);
    ComputeBillItemFlags(f.db(), f.control(), kAllBidders);
    EXPECT_EQ(f.value(u"FBFX"_s, b, u"isXMTZDiff"_s).toInt(), 1);
    EXPECT_EQ(f.value(u"FBFX"_s, b, u"jl"_s).toString(), u"名称不一致,"_s);
}
