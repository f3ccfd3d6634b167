#include "grid/ColumnFit.h"

#include <QHeaderView>
#include <algorithm>

namespace bidreview::ui {

namespace {

// About three characters of the grid's font: a name cut to this still tells rows apart.
constexpr int kLeastTextWidth = 48;

// Item and resource codes: a cut code names another row, so these show whole, as amounts do.
bool IsCodeColumn(const core::GridColumn& column)
{
    return column.Alignment == core::ColumnAlignment::Left && column.EditorType == core::ColumnEditor::Text &&
           (column.Caption.contains(QStringLiteral("编码")) ||
            column.Caption.contains(QStringLiteral("编号")));
}

bool IsShrinkable(const FitColumn& column)
{
    return column.visible && !column.action && !column.kept;
}

// Takes up to `amount` pixels from the shrinkable columns, each in proportion to what it has above its
// floor; returns what is still to be taken.
int Shrink(const std::vector<FitColumn>& columns, std::vector<int>& widths, int amount, int FitColumn::*floor)
{
    qint64 room = 0;
    for (size_t i = 0; i < columns.size(); ++i)
        if (IsShrinkable(columns[i]))
            room += std::max(0, widths[i] - columns[i].*floor);
    const int taking = int(std::min<qint64>(amount, room));
    int left = taking;
    for (size_t i = 0; i < columns.size() && left > 0 && room > 0; ++i) {
        if (!IsShrinkable(columns[i]))
            continue;
        const qint64 own = std::max(0, widths[i] - columns[i].*floor);
        // Rounded up, so the last column takes what is left and the sum comes out exact.
        const int share = int(std::min<qint64>(own, (own * left + room - 1) / room));
        widths[i] -= share;
        left -= share;
        room -= own;
    }
    return amount - (taking - left);
}

} // namespace

std::vector<int> FitColumnWidths(const std::vector<FitColumn>& columns, int available)
{
    std::vector<int> widths;
    int total = 0;
    int stretch = -1;
    bool hasAction = false;
    for (size_t i = 0; i < columns.size(); ++i) {
        const FitColumn& column = columns[i];
        widths.push_back(column.width);
        if (!column.visible)
            continue;
        total += column.width;
        hasAction = hasAction || column.action;
        if (column.stretch)
            stretch = int(i);
    }
    if (total < available && stretch >= 0) {
        widths[size_t(stretch)] += available - total;
    } else if (total > available && hasAction) {
        int left = Shrink(columns, widths, total - available, &FitColumn::content);
        left = Shrink(columns, widths, left, &FitColumn::minimum);
        Shrink(columns, widths, left, &FitColumn::least);
    }
    return widths;
}

int StretchColumnOf(const std::vector<core::GridColumn>& columns, const QHeaderView& header,
                    const QString& stretchField)
{
    const int count = std::min(int(columns.size()), header.count());
    int last = -1;
    for (int c = 0; c < count; ++c) {
        if (header.isSectionHidden(c))
            continue;
        const core::GridColumn& column = columns[size_t(c)];
        if (!stretchField.isEmpty() && column.xmlAttrName.compare(stretchField, Qt::CaseInsensitive) == 0)
            return c;
        if (column.EditorType != core::ColumnEditor::Button && column.EditorType != core::ColumnEditor::Check)
            last = c;
    }
    return last;
}

bool IsStretchedDrag(const std::vector<core::GridColumn>& columns, const QHeaderView& header,
                     const QString& stretchField, int column, int oldSize)
{
    return column < int(columns.size()) && oldSize > columns[size_t(column)].ColWidth &&
           column == StretchColumnOf(columns, header, stretchField);
}

void FitHeaderSections(QHeaderView& header, const std::vector<core::GridColumn>& columns,
                       const QString& stretchField, int available, const ContentWidth& contentWidth, int kept)
{
    const int count = std::min(int(columns.size()), header.count());
    const int stretch = StretchColumnOf(columns, header, stretchField);
    std::vector<FitColumn> fit;
    for (int c = 0; c < count; ++c) {
        const core::GridColumn& column = columns[size_t(c)];
        FitColumn entry;
        // The header shows no section narrower than its minimum, whatever the layout says.
        entry.width = std::max(column.ColWidth, header.minimumSectionSize());
        entry.visible = !header.isSectionHidden(c);
        entry.action = column.EditorType == core::ColumnEditor::Button;
        entry.stretch = c == stretch;
        entry.kept = c == kept;
        if (entry.visible && !entry.action && !entry.kept) {
            const int needed = contentWidth ? contentWidth(c) : 0;
            const bool code = IsCodeColumn(column);
            if (code)
                entry.width = std::max({entry.width, needed, header.sectionSizeHint(c)});
            entry.minimum = std::min(entry.width, header.sectionSizeHint(c));
            entry.content = std::clamp(needed, entry.minimum, entry.width);
            // Right-aligned columns hold amounts and figures: they keep what their cells need.
            const bool figures = code || column.Alignment == core::ColumnAlignment::Right;
            if (figures)
                entry.minimum = entry.content;
            entry.least =
                figures ? entry.content
                        : std::min(entry.minimum, std::max(header.minimumSectionSize(), kLeastTextWidth));
        }
        fit.push_back(entry);
    }
    const std::vector<int> widths = FitColumnWidths(fit, available);
    for (int c = 0; c < count; ++c)
        if (fit[size_t(c)].visible && header.sectionSize(c) != widths[size_t(c)])
            header.resizeSection(c, widths[size_t(c)]);
}

} // namespace bidreview::ui
