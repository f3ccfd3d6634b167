/*
 * Keeps the current screen code in one file-level integer that starts at zero.
 */
#include "workspace/ScreenCode.h"

namespace bidreview::ui {

namespace {
int g_currentScreenCode = 0;
}

int CurrentScreenCode()
{
    return g_currentScreenCode;
}

void SetCurrentScreenCode(int code)
{
    g_currentScreenCode = code;
}

} // namespace bidreview::ui
