#include "core/GridLayoutDefaults.h"

#include "core/GridLayoutError.h"
#include "core/GridLayoutFile.h"
#include "core/HomeFolder.h"

#include <QDirIterator>
#include <QFile>

namespace bidreview::core {

namespace {

QByteArray ReadResource(const QString& path)
{
    QFile resource(path);
    if (!resource.open(QIODevice::ReadOnly))
        return {};
    return resource.readAll();
}

} // namespace

// One file per screen keeps each screen's columns next to nothing else; a grid of the base file wins
// over a screen file's.
GridLayoutFile BuiltInGridLayouts()
{
    GridLayoutFile layouts =
        GridLayoutFile::parse(ReadResource(QStringLiteral(":/engine/defaults/GridInfo.xml")));
    QStringList screenFiles;
    for (QDirIterator it(QStringLiteral(":/engine/defaults/grids"), {QStringLiteral("*.xml")}); it.hasNext();)
        screenFiles << it.next();
    screenFiles.sort();
    for (const QString& path : screenFiles) {
        GridLayoutFile screen = GridLayoutFile::parse(ReadResource(path));
        for (const QString& name : screen.gridNames())
            if (!layouts.contains(name))
                layouts.setLayout(screen.layout(name));
    }
    return layouts;
}

bool WriteDefaultGridLayouts(const HomeFolder& home)
{
    const QString path = home.gridLayoutPath();
    GridLayoutFile defaults = BuiltInGridLayouts();
    if (!QFile::exists(path))
        return defaults.write(path);
    try {
        GridLayoutFile current = GridLayoutFile::read(path);
        bool added = false;
        for (const QString& name : defaults.gridNames()) {
            if (!current.contains(name)) {
                current.setLayout(defaults.layout(name));
                added = true;
            }
        }
        return !added || current.write(path);
    } catch (const GridLayoutError&) {
        return true; // the user's file, even a damaged or foreign one, is not ours to write into
    }
}

} // namespace bidreview::core
