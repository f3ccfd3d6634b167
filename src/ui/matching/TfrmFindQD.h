#pragma once

#include <QDialog>

namespace bidreview::ui {

class GridView;

// "查找": finds a text in the cells of one grid, from its current cell. Modeless and on top; it works
// on the grid it was opened for until closed.
class TfrmFindQD final : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmFindQD(GridView& grid, QWidget* parent = nullptr);
};

} // namespace bidreview::ui
