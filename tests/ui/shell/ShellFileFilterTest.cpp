/*
 * Checks that QtFileFilter turns the engine's alternating "label|pattern" filters into dialog
 * filters separated by ";;", and leaves dialog-style and empty filters unchanged.
 */
#include "shell/FileFilter.h"

#include <gtest/gtest.h>

using bidreview::ui::QtFileFilter;

// The file dialogs match nothing when handed the engine's "a|b" filters unconverted.
TEST(ShellFileFilter, EngineFiltersBecomeDialogFilters)
{
    // Each case pairs an engine filter with the expected dialog filter. A label without its own
    // parenthesised patterns gets them appended, with ";" turned into spaces.
    const struct
    {
        const char16_t* engine;
        const char16_t* dialog;
    } cases[] = {
        {u"XML文件(*.xml)|*.xml|所有文件(*.*)|*.*", u"XML文件(*.xml);;所有文件(*.*)"},
        {u"Excel文件|*.xlsx;*.xls", u"Excel文件 (*.xlsx *.xls)"},
        {u"XML文件(*.xml);;所有文件(*.*)", u"XML文件(*.xml);;所有文件(*.*)"},
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtFileFilter(QString::fromUtf16(c.engine)), QString::fromUtf16(c.dialog))
            << QString::fromUtf16(c.engine).toStdString();
}
