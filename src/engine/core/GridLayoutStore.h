#pragma once

#include "core/GridLayout.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace bidreview::core {

// The layouts of one screen's grids, in the order of the names; a grid the file does not know
// gets no columns. Throws GridLayoutError when the file cannot be read or a value is of the wrong
// form ("Cannot convert value to bool"); then none of the screen's layouts is returned.
std::vector<GridLayout> LoadGridLayouts(const QString& path, const QStringList& gridNames);

// Writes the screen's layouts into the file, keeping every other grid's element. The file is read
// first so that layouts saved meanwhile by other screens survive. False, with the file unchanged,
// when it cannot be read or replaced; a missing file is not created.
bool SaveGridLayouts(const QString& path, const std::vector<GridLayout>& layouts);

} // namespace bidreview::core
