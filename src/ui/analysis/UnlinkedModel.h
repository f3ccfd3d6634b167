#pragma once

#include "analysis/PriceComparison.h"

#include <QAbstractTableModel>

namespace bidreview::ui {

// "未对应清单" of one bidder: its rows no control price row is linked to.
class UnlinkedModel final : public QAbstractTableModel
{
    Q_OBJECT
  public:
    explicit UnlinkedModel(QObject* parent = nullptr);

    // The rows of that bidder among all unlinked rows.
    void setRows(const QList<analysis::UnlinkedRow>& all, qint64 bidder);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    QList<analysis::UnlinkedRow> m_rows;
};

} // namespace bidreview::ui
