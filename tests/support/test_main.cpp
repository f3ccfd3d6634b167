/*
 * Runs gtest under a QCoreApplication; a reading-process command in argv is handled first and ends
 * with its exit code.
 */
#include "SheetReadTestCommands.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (const std::optional<int> code = bidreview::test::RunSheetReadCommands(argc, argv))
        return *code;
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
