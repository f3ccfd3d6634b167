#include "core/GridLayoutStore.h"

#include "core/GridLayoutError.h"
#include "core/GridLayoutFile.h"

namespace bidreview::core {

std::vector<GridLayout> LoadGridLayouts(const QString& path, const QStringList& gridNames)
{
    GridLayoutFile file = GridLayoutFile::read(path);
    std::vector<GridLayout> layouts;
    layouts.reserve(size_t(gridNames.size()));
    for (const QString& name : gridNames)
        layouts.push_back(file.layout(name));
    return layouts;
}

bool SaveGridLayouts(const QString& path, const std::vector<GridLayout>& layouts)
{
    try {
        GridLayoutFile file = GridLayoutFile::read(path);
        for (const GridLayout& layout : layouts)
            file.setLayout(layout);
        return file.write(path);
    } catch (const GridLayoutError&) {
        // A file we cannot read is not overwritten: it may hold the layouts of every other screen.
        return false;
    }
}

} // namespace bidreview::core
