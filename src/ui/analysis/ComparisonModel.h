#pragma once

#include "analysis/PriceComparison.h"

#include <QAbstractTableModel>

namespace bidreview::ui {

// The comparison as a table, straight over the engine's result: the control row's code, name, unit
// and unit price (the frozen item columns), one column per bidder, then the row's statistics. Each
// bidder cell shows the price; its tooltip (or a second line) the deviation from the control price
// and the Z-score. The row's lowest price is green, its highest red.
class ComparisonModel final : public QAbstractTableModel
{
    Q_OBJECT
  public:
    static constexpr int kItemColumns = 5; // 序号, 项目编码, 项目名称, 单位, 控制单价

    explicit ComparisonModel(QObject* parent = nullptr);

    void setComparison(analysis::PriceComparison comparison);
    const analysis::PriceComparison& comparison() const { return m_comparison; }
    // Second line of each bidder cell: deviation and Z.
    void setDetailLines(bool on);
    bool detailLines() const { return m_details; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The bidder a column shows, -1 for the other columns.
    int bidderOfColumn(int column) const;
    // The row holding that control key; -1 when it is not shown.
    int rowOfKey(qint64 key) const;

  private:
    QVariant display(const analysis::ComparisonRow& row, int column) const;
    QString bidderCell(const analysis::ComparisonRow& row, int bidder, bool withDetails) const;
    QVariant background(const analysis::ComparisonRow& row, int column) const;

    analysis::PriceComparison m_comparison;
    bool m_details = false;
};

} // namespace bidreview::ui
