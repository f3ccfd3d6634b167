/*
 * Presents a PriceComparison as a flat table with five item columns, then one column per bidder in
 * the order of comparison.bidders, then five statistic columns. bidderOfColumn maps a column to a
 * bidder index, and the header, display, background and tooltip paths all rely on it to tell
 * bidder columns from the rest. setComparison resets the whole model. setDetailLines only
 * announces a display change, so views repaint the bidder cells with or without their second line.
 */
#include "analysis/ComparisonModel.h"

#include "analysis/RowStatistics.h"

#include <QColor>
#include <cmath>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

// The item captions line up with kItemColumns and with the cases in display.
const QStringList kItemCaptions{u"序号"_s, u"项目编码"_s, u"项目名称"_s, u"单位"_s, u"控制单价"_s};
const QStringList kStatisticCaptions{u"最低"_s, u"最高"_s, u"平均"_s, u"中位数"_s, u"变异系数"_s};

QString Price(std::optional<double> value)
{
    // A missing value, such as a row without a control price, shows as an empty cell.
    return value ? QString::number(*value, 'f', 2) : QString();
}

QString Signed(double value, int decimals)
{
    // Only positive values get a plus sign. For example, 3.456 with two decimals becomes "+3.46",
    // 0 becomes "0.00" and negatives keep their own minus.
    return (value > 0 ? u"+"_s : QString()) + QString::number(value, 'f', decimals);
}

} // namespace

ComparisonModel::ComparisonModel(QObject* parent) : QAbstractTableModel(parent) {}

void ComparisonModel::setComparison(analysis::PriceComparison comparison)
{
    beginResetModel();
    m_comparison = std::move(comparison);
    endResetModel();
}

void ComparisonModel::setDetailLines(bool on)
{
    if (m_details == on)
        return;
    m_details = on;
    // With no rows, index(-1, …) would be invalid, so the signal is sent only when there is
    // something to repaint.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

int ComparisonModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_comparison.rows.size());
}

int ComparisonModel::columnCount(const QModelIndex& parent) const
{
    // For example, 3 bidders give 5 + 3 + 5 = 13 columns.
    return parent.isValid()
               ? 0
               : kItemColumns + int(m_comparison.bidders.size()) + int(kStatisticCaptions.size());
}

int ComparisonModel::bidderOfColumn(int column) const
{
    const int bidder = column - kItemColumns;
    // With 3 bidders, column 7 gives bidder 2, while column 8 (the first statistic) and columns
    // 0–4 give -1.
    return bidder >= 0 && bidder < m_comparison.bidders.size() ? bidder : -1;
}

int ComparisonModel::rowOfKey(qint64 key) const
{
    // This is a linear scan that returns the first row with that key.
    for (int r = 0; r < rowCount(); ++r)
        if (m_comparison.rows[r].key == key)
            return r;
    return -1;
}

QVariant ComparisonModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section < kItemColumns)
        return kItemCaptions.value(section);
    if (const int bidder = bidderOfColumn(section); bidder >= 0)
        return m_comparison.bidders[bidder].name;
    // With 3 bidders, section 8 maps to 0 ("最低") and section 12 to 4 ("变异系数"). QStringList::value
    // returns an empty string past the end.
    return kStatisticCaptions.value(section - kItemColumns - int(m_comparison.bidders.size()));
}

QString ComparisonModel::bidderCell(const analysis::ComparisonRow& row, int bidder, bool withDetails) const
{
    // A bidder without a price shows an empty cell, or "未报价" when details are asked for.
    const std::optional<double> price = row.prices.value(bidder);
    if (!price)
        return withDetails ? u"未报价"_s : QString();
    QString text = QString::number(*price, 'f', 2);
    if (!withDetails)
        return text;
    QStringList details;
    // The deviation or the Z-score can each be absent, for example with no control price. Absent
    // parts are dropped, and with neither the cell is just the price.
    if (const std::optional<double> deviation = analysis::DeviationPercent(*price, row.control))
        details << u"偏离 %1%"_s.arg(Signed(*deviation, 2));
    if (const std::optional<double> z = analysis::ZScore(bidder, row.prices))
        details << u"Z %1"_s.arg(Signed(*z, 2));
    return details.isEmpty() ? text : text + u"\n"_s + details.join(u"  "_s);
}

QVariant ComparisonModel::display(const analysis::ComparisonRow& row, int column) const
{
    switch (column) {
    case 0:
        return QString();
    case 1:
        return row.code;
    case 2:
        return row.name;
    case 3:
        return row.unit;
    case 4:
        return Price(row.control);
    default:
        break;
    }
    if (const int bidder = bidderOfColumn(column); bidder >= 0)
        return bidderCell(row, bidder, m_details);
    const analysis::RowStatistics& s = row.stats;
    // A row that no bidder priced leaves all five statistics blank.
    if (s.count == 0)
        return QString();
    // The default case is the fifth statistic, the coefficient of variation, shown with three
    // decimals.
    switch (column - kItemColumns - int(m_comparison.bidders.size())) {
    case 0:
        return Price(s.min);
    case 1:
        return Price(s.max);
    case 2:
        return Price(s.mean);
    case 3:
        return Price(s.median);
    default:
        return s.cv ? QString::number(*s.cv, 'f', 3) : QString();
    }
}

QVariant ComparisonModel::background(const analysis::ComparisonRow& row, int column) const
{
    const int bidder = bidderOfColumn(column);
    // A row needs at least two prices that differ. Otherwise a single price or equal prices would
    // count as both lowest and highest.
    if (bidder < 0 || row.stats.count < 2 || row.stats.max <= row.stats.min)
        return {};
    const std::optional<double> price = row.prices.value(bidder);
    if (!price)
        return {};
    // The comparison is exact, so every bidder tied at the minimum is coloured. The minimum is
    // tested first, so it takes precedence.
    if (*price == row.stats.min)
        return QColor(analysis::kLowestPriceColor);
    if (*price == row.stats.max)
        return QColor(analysis::kHighestPriceColor);
    return {};
}

QVariant ComparisonModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const analysis::ComparisonRow& row = m_comparison.rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        // Column 0 shows the 1-based row number here, which is why display returns empty text for
        // it.
        return index.column() == 0 ? QVariant(index.row() + 1) : display(row, index.column());
    case Qt::ToolTipRole:
        if (const int bidder = bidderOfColumn(index.column()); bidder >= 0)
            return QString(m_comparison.bidders[bidder].name + u"\n"_s + bidderCell(row, bidder, true));
        return index.column() == 2 ? QVariant(row.name) : QVariant();
    case Qt::BackgroundRole:
        return background(row, index.column());
    case Qt::TextAlignmentRole:
        if (index.column() == 0 || index.column() == 3)
            return int(Qt::AlignCenter);
        // Column 4 onward (control price, bidder prices and statistics) is right-aligned as
        // numbers, and the text columns are left-aligned.
        return index.column() >= 4 ? int(Qt::AlignRight | Qt::AlignVCenter)
                                   : int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        // Main rows show their name in bold.
        if (row.main && index.column() == 2) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

} // namespace bidreview::ui
