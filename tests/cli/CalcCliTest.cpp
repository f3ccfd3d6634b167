/*
 * Checks the calc command in a temporary home. A result goes to stdout with a trailing newline and
 * exit 0. An error goes to stderr, exits non-zero and leaves stdout empty.
 */
#include "CliTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using clitest::RunCliIn;

TEST(CalcCli, PrintsTheStoredValueOrTheMessage)
{
    QTemporaryDir home;
    const auto sum = RunCliIn(home.path(), {QStringLiteral("calc"), QStringLiteral("12.5*3+4")});
    EXPECT_EQ(sum.code, 0);
    // 12.5*3+4 = 37.5+4 = 41.5.
    EXPECT_EQ(sum.out, QStringLiteral("41.5\n"));
    // An unquoted entry arrives as several words.
    EXPECT_EQ(RunCliIn(home.path(), {QStringLiteral("calc"), QStringLiteral("0.1"), QStringLiteral("+"),
                                     QStringLiteral("0.2")})
                  .out,
              QStringLiteral("0.3\n"));

    const auto bad = RunCliIn(home.path(), {QStringLiteral("calc"), QStringLiteral("5/0")});
    EXPECT_NE(bad.code, 0);
    EXPECT_TRUE(bad.out.isEmpty());
    EXPECT_EQ(bad.err, QStringLiteral("error: 计算式有错，请检查更正！\n"));
    // ((2) leaves one opening parenthesis unmatched.
    EXPECT_EQ(RunCliIn(home.path(), {QStringLiteral("calc"), QStringLiteral("((2)")}).err,
              QStringLiteral("error: 括号不匹配！\n"));
}
