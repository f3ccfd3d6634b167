/*
 * Shows a list of XML elements in a grid, one row per element. Each shown value comes from the
 * property callback first, then from the element's attribute of the same name. Column 0 holds the
 * position from 1, and each row keeps its element.
 */
#include "grid/NodeList.h"

#include "grid/CellText.h"
#include "grid/GridView.h"
#include "grid/RowBuilder.h"

namespace bidreview::ui {

namespace {

QString EntryValue(const pugi::xml_node& entry, const QString& name, const NodeProperty& property)
{
    if (name.isEmpty())
        return {};
    // The callback is asked first; an empty optional falls back to the attribute, whose value() is
    // an empty string when the attribute is missing.
    if (property) {
        if (const std::optional<QString> value = property(entry, name))
            return *value;
    }
    return QString::fromUtf8(entry.attribute(name.toUtf8().constData()).value());
}

void AppendEntry(GridRows& rows, const GridModel& model, const pugi::xml_node& entry, int position,
                 const NodeProperty& property)
{
    const int row = rows.append();
    rows.info(row).node = entry;
    rows.setInteger(row, 0, position);
    for (int c = 1; c < model.columnCount(); ++c) {
        const core::GridColumn& prop = model.column(c);
        const QString value = EntryValue(entry, prop.xmlAttrName, property);
        // Check columns store only the check flags, no text.
        if (prop.EditorType == core::ColumnEditor::Check)
            rows.flag(row, c) =
                quint8(CellFlag::HasCheck | (IsTicked(QVariant(value)) ? CellFlag::Checked : 0));
        else
            StoreValue(rows, row, c, QVariant(value), prop.Decimal);
    }
}

} // namespace

void ShowNodeList(GridView& grid, const std::vector<pugi::xml_node>* entries, bool spareRows,
                  const NodeProperty& property)
{
    grid.finishEditing();
    GridModel& model = *grid.gridModel();
    GridRows rows = model.emptyRows();
    // A null list gives two blank rows, an empty list one.
    if (!entries) {
        rows.append(2);
    } else if (entries->empty()) {
        rows.append(1);
    } else {
        // The 4 extra slots leave room for the two spare rows and the two rows AppendTotalRow may
        // add.
        rows.reserve(int(entries->size()) + 4);
        for (size_t i = 0; i < entries->size(); ++i)
            AppendEntry(rows, model, (*entries)[i], int(i) + 1, property);
        if (spareRows)
            rows.append(2);
    }
    AppendTotalRow(grid, rows);
    model.setRows(std::move(rows));
    // An empty group list clears the spans and hidden rows of any grouped content shown before.
    grid.setGroups({});
}

} // namespace bidreview::ui
