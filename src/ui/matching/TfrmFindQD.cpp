/*
 * Creates the "查找" dialog, giving it only its window title.
 */
#include "matching/TfrmFindQD.h"

#include "grid/GridView.h"

namespace bidreview::ui {

TfrmFindQD::TfrmFindQD(GridView& grid, QWidget* parent) : QDialog(parent)
{
    Q_UNUSED(grid);
    setWindowTitle(QStringLiteral("查找"));
}

} // namespace bidreview::ui
