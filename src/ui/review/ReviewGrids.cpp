/*
 * Helpers shared by the review screens: reading the marker texts a grid model keeps for each row,
 * refilling a grid without losing the current row, blanking zero cells, and adding captioned
 * drop-down lists.
 */
#include "review/ReviewGrids.h"

#include "core/YesNo.h"
#include "grid/GridModel.h"
#include "grid/GridSelect.h"
#include "grid/GridView.h"
#include "review/mainitems/DroppedItemCounts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace bidreview::ui {

QString MarkerText(const GridView& grid, int row, int extra)
{
    // Out-of-range rows, including -1 when there is no current row, read as empty, as do rows the
    // model keeps no marker for.
    const RowMarker* sign =
        row >= 0 && row < grid.gridModel()->rowCount() ? grid.gridModel()->rowSign(row) : nullptr;
    if (!sign)
        return {};
    // Any extra other than 1 or 2 reads the third text.
    return extra == 1 ? sign->extra1 : extra == 2 ? sign->extra2 : sign->extra3;
}

bool MarkerFlag(const GridView& grid, int row, int extra)
{
    const QString text = MarkerText(grid, row, extra);
    if (text.isEmpty())
        return false;
    // The project database stores yes as 1; files and older databases as -1 or "True".
    bool isNumber = false;
    // "1" and "-1" read as yes and "0" as no; "True" is not a number and goes to IsYes.
    const qint64 number = text.toLongLong(&isNumber);
    return isNumber ? number != 0 : core::IsYes(text);
}

bool MarkerReachesDrop(const GridView& grid, int row, int extra, double threshold)
{
    bool isNumber = false;
    const double drop = MarkerText(grid, row, extra).toDouble(&isNumber);
    // Empty or non-numeric text fails the conversion, so such a row never reaches the threshold.
    return isNumber && review::ReachesDropThreshold(drop, threshold);
}

void RefillKeepingRow(GridView& grid, const std::function<void()>& fill)
{
    // The key is read before fill, because fill replaces the rows and the old index may then point
    // at another row.
    const int row = grid.currentRow();
    const QString key =
        row >= 0 && row < grid.gridModel()->rowCount() ? grid.gridModel()->rowKey(row) : QString();
    fill();
    if (!key.isEmpty() && SelectRowByKey(grid, key))
        return;
    // With no data rows left, nothing is selected.
    if (grid.gridModel()->dataRowCount() > 0)
        grid.selectGridRow(0);
}

void BlankZeroCells(GridView& grid)
{
    GridModel& model = *grid.gridModel();
    // Column 0 is skipped, and so are check and button columns, which keep their text.
    for (int c = 1; c < model.columnCount(); ++c) {
        const int editor = model.column(c).EditorType;
        if (editor == core::ColumnEditor::Check || editor == core::ColumnEditor::Button)
            continue;
        for (int r = 0; r < model.rowCount(); ++r)
            if (model.text(r, c) == QLatin1String("0"))
                model.setText(r, c, QString());
    }
}

QComboBox* AddLabelledList(QHBoxLayout& row, QWidget* parent, const QString& caption, const QString& name,
                           const QStringList& entries)
{
    auto* label = new QLabel(caption, parent);
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(entries);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    label->setBuddy(list);
    row.addWidget(label);
    row.addWidget(list);
    return list;
}

QComboBox* AddViewFilter(QHBoxLayout& row, QWidget* parent, const QStringList& entries)
{
    return AddLabelledList(row, parent, QStringLiteral("查看方式："), QStringLiteral("cbViewFilter"),
                           entries);
}

} // namespace bidreview::ui
