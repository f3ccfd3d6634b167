#include "ProjectTestSupport.h"

#include <gtest/gtest.h>

// The screens' tests start from this project; make sure it is what they expect.
TEST(ProjectFixture, DemoProjectHasControlPriceAndSixBidders)
{
    shelltest::ProjectHome project(true);
    EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM TBR WHERE IsYSZJ<>0")), 1);
    EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM TBR WHERE IsYSZJ=0")), 6);
    EXPECT_GT(project.count(QStringLiteral("SELECT count(*) FROM FBFX")), 0);
}
