#include "core/GridLayoutDefaults.h"

#include "core/GridLayoutError.h"
#include "core/GridLayoutFile.h"
#include "core/HomeFolder.h"

#include <QFile>

namespace bidreview::core {

namespace {

QByteArray builtInLayouts()
{
    QFile resource(QStringLiteral(":/engine/defaults/GridInfo.xml"));
    if (!resource.open(QIODevice::ReadOnly))
        return {};
    return resource.readAll();
}

} // namespace

bool writeDefaultGridLayouts(const HomeFolder& home)
{
    const QString path = home.gridLayoutPath();
    GridLayoutFile defaults = GridLayoutFile::parse(builtInLayouts());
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
        return true; // the user's file, even a damaged one, is not ours to replace
    }
}

} // namespace bidreview::core
