#pragma once

#include <QString>

class QSplitter;
class QWidget;

namespace bidreview::ui {

// Lays out every grid and tree list of the screen (GridView and TreeListView children with an
// object name) from the layout file; call when the screen is created. On failure (file missing or
// unreadable, "Cannot convert value to bool") no grid is changed, the message is returned for the
// screen to show, and the screen is usable all the same.
// The screen's splitters are set where the user last dragged them ("SplitterInfo.ini" beside the layout
// file, per screen object name) and remembered on saving.
bool LoadGridLayouts(QWidget& screen, const QString& layoutPath, QString* error = nullptr);

// Writes the layouts of the screen's grids and tree lists back to the file; call when the screen is
// destroyed. Grids whose layout never loaded are left as the file has them. False when the file
// could not be read or replaced (its old content is kept).
bool SaveGridLayouts(QWidget& screen, const QString& layoutPath);

// Whether the user dragged the splitter, now or on an earlier visit: its sizes are then left alone.
bool IsUserSized(const QSplitter& splitter);

} // namespace bidreview::ui
