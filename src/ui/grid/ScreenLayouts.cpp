/*
 * Saves and restores, per screen, the layouts of named grid and tree-list views and where the
 * screen's splitters sit. Loading first restores splitters from an INI file beside the layout file
 * and marks each restored or later dragged splitter with a dynamic property; saving writes only
 * splitters that carry that mark. Views are found by object name, their names go to the core
 * loader, and the returned layouts are applied in the same order; saving gathers only views whose
 * layout was loaded. Splitters are matched by their place in findChildren's list, so a screen must
 * create them in the same order each time.
 */
#include "grid/ScreenLayouts.h"

#include "core/GridLayoutError.h"
#include "core/GridLayoutStore.h"
#include "grid/GridView.h"
#include "grid/TreeListView.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSplitter>

namespace bidreview::ui {

namespace {

// Splitter positions the user chose go beside the grid layouts, per screen, in the order the screen
// made its splitters (they have no names of their own).
const char* const kUserSized = "bidreviewUserSized";

// The INI file sits in the layout file's directory, so every screen using that layout file shares
// one splitter file.
QString SplitterFile(const QString& layoutPath)
{
    return QFileInfo(layoutPath).dir().filePath(QStringLiteral("SplitterInfo.ini"));
}

// Keys group by screen name and splitter position, e.g. a screen named "Bids" and its second
// splitter give "Bids/splitter1".
QString SplitterKey(const QWidget& screen, int index)
{
    return screen.objectName() + QStringLiteral("/splitter") + QString::number(index);
}

void RestoreSplitters(QWidget& screen, const QString& layoutPath)
{
    // Without an object name, keys of different screens would collide, so unnamed screens neither
    // restore nor save splitters.
    if (screen.objectName().isEmpty())
        return;
    const QSettings stored(SplitterFile(layoutPath), QSettings::IniFormat);
    const QList<QSplitter*> splitters = screen.findChildren<QSplitter*>();
    for (int i = 0; i < splitters.size(); ++i) {
        QSplitter* splitter = splitters.at(i);
        const QByteArray state = stored.value(SplitterKey(screen, i)).toByteArray();
        // A missing key gives an empty array; only a state the splitter accepts marks it user
        // sized, so default sizes stay free to change otherwise.
        if (!state.isEmpty() && splitter->restoreState(state))
            splitter->setProperty(kUserSized, true);
        // Any later drag marks the splitter too; the splitter is the connection's context, so the
        // connection ends with it.
        QObject::connect(splitter, &QSplitter::splitterMoved, splitter,
                         [splitter] { splitter->setProperty(kUserSized, true); });
    }
}

void SaveSplitters(QWidget& screen, const QString& layoutPath)
{
    if (screen.objectName().isEmpty())
        return;
    QSettings stored(SplitterFile(layoutPath), QSettings::IniFormat);
    const QList<QSplitter*> splitters = screen.findChildren<QSplitter*>();
    // Splitters never restored or dragged are skipped, so the file keeps whatever it held for that
    // index.
    for (int i = 0; i < splitters.size(); ++i)
        if (IsUserSized(*splitters.at(i)))
            stored.setValue(SplitterKey(screen, i), splitters.at(i)->saveState());
}

// Unnamed views have no entry in the layout file, so both loading and saving leave them out.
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

bool IsUserSized(const QSplitter& splitter)
{
    return splitter.property(kUserSized).toBool();
}

bool LoadGridLayouts(QWidget& screen, const QString& layoutPath, QString* error)
{
    // Splitters are restored before the core load, so they are set even when loading the layouts
    // fails.
    RestoreSplitters(screen, layoutPath);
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
    // next walks the result in the order names was built, grids first and then trees, so the
    // result is read as one layout per name in that order.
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
    SaveSplitters(screen, layoutPath);
    std::vector<core::GridLayout> layouts;
    for (GridView* grid : NamedViews<GridView>(screen)) {
        // Every named grid finishes editing, whether its layout is saved or not, before any layout
        // is read.
        grid->finishEditing();
        if (grid->isLayoutLoaded())
            layouts.push_back(grid->currentLayout());
    }
    for (const TreeListView* tree : NamedViews<TreeListView>(screen)) {
        if (tree->isLayoutLoaded())
            layouts.push_back(tree->currentLayout());
    }
    // With nothing to write, the file is left untouched and the call reports success.
    return layouts.empty() || core::SaveGridLayouts(layoutPath, layouts);
}

} // namespace bidreview::ui
