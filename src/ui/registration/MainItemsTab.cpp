#include "registration/MainItemsTab.h"

namespace bidreview::ui {

MainItemsTab::MainItemsTab(ScreenContext context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("tsZYXM"));
}

void MainItemsTab::activate() {}

} // namespace bidreview::ui
