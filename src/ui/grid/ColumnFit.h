#pragma once

#include "core/GridColumn.h"

#include <QString>
#include <functional>
#include <vector>

class QHeaderView;

namespace bidreview::ui {

// One column as the fitting sees it: the width the user chose (from "GridInfo.xml" or a drag), the
// width its caption and shown cells need, and the narrowest it may be shown at.
struct FitColumn
{
    int width = 0;
    int content = 0; // caption and cells whole; between minimum and width
    int minimum = 0; // the caption whole
    int least = 0;   // the narrowest at all: a few characters of text; amounts are never cut
    bool visible = true;
    bool action = false;  // a button column, which must stay in sight
    bool stretch = false; // takes the room the others leave
    bool kept = false;    // being sized by the user: never narrowed
};

// The widths to show the columns at in `available` pixels. Narrower columns leave their room to the
// stretch column, so the grid has no empty strip on its right. When the columns are wider and there
// are buttons among them, the other columns give up width so the buttons stay on screen: first what
// their cells do not need, then, if that is not enough, down to their captions, then text columns down
// to a few characters (a cut name can be read in full elsewhere, a cut amount misleads), each in
// proportion to what it has to give. A grid without buttons scrolls instead.
std::vector<int> FitColumnWidths(const std::vector<FitColumn>& columns, int available);

// The column that takes the spare room: the one bound to stretchField when shown, else the last
// shown column that holds text (buttons and ticks stay as wide as they were made); -1 when none.
int StretchColumnOf(const std::vector<core::GridColumn>& columns, const QHeaderView& header,
                    const QString& stretchField);

// Whether a drag of `column` from oldSize only moved the stretched column back while it fills the room,
// so the width the user chose for it stays as it was.
bool IsStretchedDrag(const std::vector<core::GridColumn>& columns, const QHeaderView& header,
                     const QString& stretchField, int column, int oldSize);

// The width a column's shown cells need (the view's sizeHintForColumn).
using ContentWidth = std::function<int(int column)>;

// Shows the header's sections at the fitted widths of the columns for a viewport `available` wide.
// The chosen widths are not changed; `kept` is the column the user is dragging (-1: none).
void FitHeaderSections(QHeaderView& header, const std::vector<core::GridColumn>& columns,
                       const QString& stretchField, int available, const ContentWidth& contentWidth,
                       int kept = -1);

} // namespace bidreview::ui
