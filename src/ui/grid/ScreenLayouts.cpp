#include "grid/ScreenLayouts.h"

#include "core/GridLayoutError.h"
#include "core/GridLayoutStore.h"
#include "grid/GridView.h"
#include "grid/TreeListView.h"

namespace bidreview::ui {

namespace {

template <typename View> QList<View*> NamedViews(QWidget& screen)
{
    QList<View*> views;
    for (View* view : screen.findChildren<View*>()) {
        if (!view->objectName().isEmpty())
            views << view;
    }
    return views;
}

} // namespace

bool LoadGridLayouts(QWidget& screen, const QString& layoutPath, QString* error)
{
    const QList<GridView*> grids = NamedViews<GridView>(screen);
    const QList<TreeListView*> trees = NamedViews<TreeListView>(screen);
    QStringList names;
    for (const GridView* grid : grids)
        names << grid->gridName();
    for (const TreeListView* tree : trees)
        names << tree->gridName();
    std::vector<core::GridLayout> layouts;
    try {
        layouts = core::LoadGridLayouts(layoutPath, names);
    } catch (const core::GridLayoutError& e) {
        if (error)
            *error = e.message();
        return false;
    }
    size_t next = 0;
    for (GridView* grid : grids) {
        grid->applyLayout(layouts[next++]);
        grid->setLayoutFile(layoutPath);
        grid->setLayoutLoaded(true);
    }
    for (TreeListView* tree : trees) {
        tree->applyLayout(layouts[next++]);
        tree->setLayoutFile(layoutPath);
        tree->setLayoutLoaded(true);
    }
    return true;
}

bool SaveGridLayouts(QWidget& screen, const QString& layoutPath)
{
    std::vector<core::GridLayout> layouts;
    for (GridView* grid : NamedViews<GridView>(screen)) {
        grid->finishEditing();
        if (grid->isLayoutLoaded())
            layouts.push_back(grid->currentLayout());
    }
    for (const TreeListView* tree : NamedViews<TreeListView>(screen)) {
        if (tree->isLayoutLoaded())
            layouts.push_back(tree->currentLayout());
    }
    return layouts.empty() || core::SaveGridLayouts(layoutPath, layouts);
}

} // namespace bidreview::ui
