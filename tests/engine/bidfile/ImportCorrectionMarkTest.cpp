/*
 * Checks that a successful import clears the isxz mark on the importing owner's TBR row only, and
 * that a failed import leaves the mark as it was.
 */
#include "ImportFixture.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::importtest;

namespace {

class ImportCorrectionMarkTest : public ::testing::Test, public ImportFixture
{
  protected:
    // Sets isxz=1 on every TBR row, including any owner added before the call.
    void markCorrected() { db().execute(QStringLiteral("UPDATE TBR SET isxz=1")); }
    int mark() { return scalar(QStringLiteral("SELECT isxz FROM TBR WHERE TBRID=?1"), {owner()}).toInt(); }
};

// A correction shown for the bid before would no longer describe it.
TEST_F(ImportCorrectionMarkTest, ANewBidIsCorrectedAgain)
{
    // The rival is added before markCorrected, so both rows start at 1 and only the imported
    // owner's row may drop to 0.
    const qint64 rival = addOwner(QStringLiteral("乙公司"));
    markCorrected();
    ASSERT_EQ(import(QStringLiteral("full.xml")), project());
    EXPECT_EQ(mark(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT isxz FROM TBR WHERE TBRID=?1"), {rival}).toInt(), 1)
        << "other bidders keep theirs";
}

TEST_F(ImportCorrectionMarkTest, AFailedImportKeepsTheCorrection)
{
    ASSERT_EQ(import(QStringLiteral("full.xml")), project());
    markCorrected();
    EXPECT_EQ(import(QStringLiteral("bad_number.xml")), -1);
    EXPECT_EQ(mark(), 1);
}

} // namespace
