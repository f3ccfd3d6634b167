/*
 * Lists one bidder's unlinked rows in five columns. setRows filters the full list by bidder and
 * resets the model, and data() formats each row it kept.
 */
#include "analysis/UnlinkedModel.h"

using namespace Qt::StringLiterals;

namespace bidreview::ui {

UnlinkedModel::UnlinkedModel(QObject* parent) : QAbstractTableModel(parent) {}

void UnlinkedModel::setRows(const QList<analysis::UnlinkedRow>& all, qint64 bidder)
{
    beginResetModel();
    // Rows of other bidders are skipped and the full list's order is kept. A bidder with no rows
    // leaves the grid empty.
    m_rows.clear();
    for (const analysis::UnlinkedRow& row : all)
        if (row.bidder == bidder)
            m_rows.append(row);
    endResetModel();
}

int UnlinkedModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int UnlinkedModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant UnlinkedModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList captions{u"序号"_s, u"项目编码"_s, u"项目名称"_s, u"单位"_s, u"单价"_s};
    return orientation == Qt::Horizontal && role == Qt::DisplayRole ? QVariant(captions.value(section))
                                                                    : QVariant();
}

QVariant UnlinkedModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const analysis::UnlinkedRow& row = m_rows[index.row()];
    if (role == Qt::TextAlignmentRole)
        return index.column() == 4 ? int(Qt::AlignRight | Qt::AlignVCenter)
                                   : int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        // The 序号 is the row's 1-based position in this filtered list, not a value stored on the
        // row.
        return index.row() + 1;
    case 1:
        return row.code;
    case 2:
        return row.name;
    case 3:
        return row.unit;
    default:
        // Price with two decimals, so 12.5 reads "12.50"; blank when the row has no price.
        return row.price ? QString::number(*row.price, 'f', 2) : QString();
    }
}

} // namespace bidreview::ui
