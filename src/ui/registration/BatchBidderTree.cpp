/*
 * Turns a bidder file list into a two-level tree model and restyles that tree through a proxy.
 * FillBatchTree clears the model and adds one top node per bidder, with one child per file. Each
 * cell's text comes from BatchBidderText or BatchFileText, looked up by the column's xmlAttrName.
 * A file row's tick is set in the "isimport" column. BatchTreeRowAt maps any index back to a
 * bidder and file pair by its depth, and BatchTreeStyle uses that pair to choose colours, font,
 * tick visibility and editability per row. Row states come from an outside lookup, so the list
 * itself is only read.
 */
#include "registration/BatchBidderTree.h"

#include "core/GridColumn.h"
#include "grid/TreeListModel.h"

#include <QFileInfo>
#include <QFont>

namespace bidreview::ui {

namespace {

// Field names are compared without regard to case, so a layout column named "IsImport" still
// matches BatchField::Import.
bool IsField(const QString& field, const char16_t* name)
{
    return field.compare(QString::fromUtf16(name), Qt::CaseInsensitive) == 0;
}

// Attributes outside the tree's own columns are shown as the list file writes them.
QString AttributeFlag(bool on)
{
    return on ? QStringLiteral("-1") : QStringLiteral("0");
}

// Yields one text per model column, in column order, so the list lines up with the columns when
// addNode takes it. A column whose field neither text function knows gets the empty string they
// return.
QStringList RowTexts(const TreeListModel& model, const std::function<QString(const QString&)>& textOf)
{
    QStringList values;
    for (const core::GridColumn& column : model.columns())
        values << textOf(column.xmlAttrName);
    return values;
}

} // namespace

// Depth decides the row kind. A top-level cell has an invalid parent and gives {row, -1}; a child
// gives {parent row, own row}. For example, the second file of the third bidder sits at row 1
// under parent row 2 and maps to {2, 1}. An invalid cell gives the default {-1, -1}, which isValid
// rejects.
BatchTreeRow BatchTreeRowAt(const QModelIndex& cell)
{
    if (!cell.isValid())
        return {};
    const QModelIndex parent = cell.parent();
    if (!parent.isValid())
        return {cell.row(), -1};
    return {parent.row(), cell.row()};
}

QString BatchBidderText(const registration::BidderEntry& bidder, int number, const QString& field,
                        const QString& state)
{
    // number is the 1-based position FillBatchTree passes (b + 1 or f + 1), so the first bidder
    // shows "1".
    if (IsField(field, BatchField::Number))
        return QString::number(number);
    // A layout may bind the bidder's name to either the tree's Name field or "tbrmc"; both show
    // tbrmc.
    if (IsField(field, BatchField::Name) || field.compare(QStringLiteral("tbrmc"), Qt::CaseInsensitive) == 0)
        return bidder.tbrmc;
    if (IsField(field, BatchField::Import))
        return bidder.isImport ? QStringLiteral("是") : QStringLiteral("否");
    if (IsField(field, BatchField::State))
        return state;
    if (field.compare(QStringLiteral("isexpanded"), Qt::CaseInsensitive) == 0)
        return AttributeFlag(bidder.isExpanded);
    return {};
}

QString BatchFileText(const registration::BidderFileEntry& file, int number, const QString& field,
                      const QString& state)
{
    if (IsField(field, BatchField::Number))
        return QString::number(number);
    if (IsField(field, BatchField::Name))
        return QFileInfo(file.tbrFileName).fileName();
    if (IsField(field, BatchField::Project))
        return file.zbrFileName;
    if (IsField(field, BatchField::ProjectId))
        return QString::number(file.dyid);
    if (IsField(field, BatchField::State))
        return state;
    return {}; // "isimport" is the tick
}

void FillBatchTree(TreeListModel& model, const registration::BidderFileList& list,
                   const BatchRowStateLookup& state)
{
    model.clear();
    // The tick column is found by field rather than position. If several columns match, the last
    // one is used; if none matches, no file row gets a tick.
    int tick = -1;
    for (int c = 0; c < model.columnCount(); ++c)
        if (IsField(model.column(c).xmlAttrName, BatchField::Import))
            tick = c;
    for (int b = 0; b < list.bidders().size(); ++b) {
        const registration::BidderEntry& bidder = list.bidders().at(b);
        // A null lookup leaves every state empty. Bidders are asked with file -1, and files with
        // their own index.
        const QString bidderState = state ? state(b, -1) : QString();
        const QModelIndex node = model.addNode({}, RowTexts(model, [&](const QString& field) {
                                                   return BatchBidderText(bidder, b + 1, field, bidderState);
                                               }));
        for (int f = 0; f < bidder.files.size(); ++f) {
            const registration::BidderFileEntry& file = bidder.files.at(f);
            const QString fileState = state ? state(b, f) : QString();
            const QModelIndex child = model.addNode(node, RowTexts(model, [&](const QString& field) {
                                                        return BatchFileText(file, f + 1, field, fileState);
                                                    }));
            // Only file rows get a check state; the bidder's import flag stays text.
            if (tick >= 0)
                model.setChecked(child, tick, file.isImport);
        }
    }
}

const TreeListModel* BatchTreeStyle::tree() const
{
    // qobject_cast gives null when the source model is not a TreeListModel, and fieldOf then
    // returns an empty field.
    return qobject_cast<const TreeListModel*>(sourceModel());
}

QString BatchTreeStyle::fieldOf(int column) const
{
    const TreeListModel* model = tree();
    return model && column >= 0 && column < model->columnCount() ? model->column(column).xmlAttrName
                                                                 : QString();
}

QVariant BatchTreeStyle::data(const QModelIndex& index, int role) const
{
    const BatchTreeRow row = BatchTreeRowAt(index);
    // Invalid indexes pass through to the source unchanged.
    if (!row.isValid())
        return QIdentityProxyModel::data(index, role);
    switch (role) {
    case Qt::BackgroundRole:
        return row.isBidder() ? kBidderBackground : kFileBackground;
    case Qt::ForegroundRole:
        // File rows keep the source's text colour; only bidder rows are forced to purple.
        return row.isBidder() ? QVariant(kBidderText) : QIdentityProxyModel::data(index, role);
    case Qt::FontRole:
        if (row.isBidder()) {
            QFont font;
            font.setBold(true);
            return font;
        }
        // An empty QVariant lets the view use its default font on file rows.
        return {};
    case Qt::CheckStateRole:
        // The bidder's own "isimport" is shown as the word 是 or 否.
        return row.isBidder() ? QVariant() : QIdentityProxyModel::data(index, role);
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

Qt::ItemFlags BatchTreeStyle::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QIdentityProxyModel::flags(index);
    const BatchTreeRow row = BatchTreeRowAt(index);
    // Bidder rows lose both editing and the checkbox, so neither their texts nor the import word
    // can be changed there.
    if (row.isBidder())
        return result & ~(Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
    // Names, numbers and states come from the folders and the import; the list keeps nothing typed there.
    if (row.isFile() && !IsField(fieldOf(index.column()), BatchField::Project))
        result &= ~Qt::ItemIsEditable;
    return result;
}

} // namespace bidreview::ui
