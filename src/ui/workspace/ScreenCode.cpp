#include "workspace/ScreenCode.h"

namespace bidreview::ui {

namespace {
int g_currentScreenCode = 0;
}

int CurrentScreenCode()
{
    return g_currentScreenCode;
}

void setCurrentScreenCode(int code)
{
    g_currentScreenCode = code;
}

} // namespace bidreview::ui
