/*
 * Builds the Qt Charts pictures for the analysis screens: bidders' totals as bars with level lines
 * and a shaded window, a box plot of unit price deviations with outlier points, and one item's
 * unit prices as stacked bars. Every chart starts from NewChart for shared fonts and margins, gets
 * wrapped bidder names from CategoryAxis and a rounded y range from ValueAxis, and has each series
 * attached to both axes only after those axes are added to the chart. When there is nothing to
 * draw, MakeEmptyChart gives a title-only chart naming the reason. Each function returns a new
 * chart that owns its series and axes.
 */
#include "analysis/AnalysisCharts.h"

#include "analysis/ChartData.h"
#include "analysis/PriceComparison.h"

#include <QApplication>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBoxPlotSeries>
#include <QBoxSet>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

QFont ChartFont(double scale = 1.0)
{
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

// Charts are drawn without animation, with 4-pixel margins and the legend below the plot.
QChart* NewChart(const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(ChartFont(1.2));
    chart->legend()->setFont(ChartFont(0.9));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

// A long company name on lines of a few characters each, so the axis never cuts it.
QString WrappedName(const QString& name)
{
    // Names of up to 7 characters stay whole; longer ones are cut every 6 characters, so an
    // 8-character name becomes 6 + 2 on two lines. Each piece is HTML-escaped because the pieces
    // are joined with <br>.
    constexpr qsizetype kLine = 6;
    if (name.size() <= kLine + 1)
        return name;
    QStringList lines;
    for (qsizetype at = 0; at < name.size(); at += kLine)
        lines << name.mid(at, kLine).toHtmlEscaped();
    return lines.join(u"<br>"_s);
}

QBarCategoryAxis* CategoryAxis(const QStringList& names)
{
    auto* axis = new QBarCategoryAxis;
    QStringList wrapped;
    for (const QString& name : names)
        wrapped << WrappedName(name);
    axis->append(wrapped);
    axis->setLabelsFont(ChartFont(0.85));
    // Many bidders: the wrapped names stand on end so that each keeps its own room.
    if (names.size() > 8)
        axis->setLabelsAngle(-90);
    return axis;
}

// 1, 2 or 5 times a power of ten: ticks at round values.
double NiceStep(double span)
{
    // Returns the smallest of 1, 2, 5 or 10 times the span's power of ten that is at least the
    // span: 37 gives 50, 0.3 gives 0.5, 10 gives 10. A span of zero or less gives 1.
    if (span <= 0)
        return 1;
    const double magnitude = std::pow(10.0, std::floor(std::log10(span)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (span <= factor * magnitude)
            return factor * magnitude;
    return 10 * magnitude;
}

// fromZero: the axis starts at 0 (prices); else at a round value well below the lowest value (totals,
// deviations), and at 0 when the values are all positive and that would go below it.
QValueAxis* ValueAxis(const QString& title, double low, double high, bool fromZero = false)
{
    // Example without fromZero, low 100 and high 120: bottom 88, step NiceStep(6.4) = 10, min 80,
    // max 130 (120 sits exactly on a tick, so one step is added), 6 ticks, labels "%.0f".
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setTitleFont(ChartFont(0.9));
    axis->setLabelsFont(ChartFont(0.85));
    // Without 0, the lowest bar still stands a third of the way up: near values look near, not alike.
    const double bottom = fromZero ? std::min(0.0, low) : low > 0 ? low - (high - low) * 0.6 : low;
    // The 1% of |high| floor keeps the step above zero when every value is equal: low = high = 50
    // gives a step of 0.1 and a range of 49.9 to 50.1.
    const double step = NiceStep(std::max(high - bottom, std::abs(high) * 0.01 + 1e-9) / 5);
    double min = std::floor(bottom / step) * step;
    if (!fromZero && min >= low)
        min -= step; // the lowest bar keeps a visible height
    // Data with no negative values never gets an axis that dips below 0.
    if (low >= 0 && min < 0)
        min = 0;
    double max = std::ceil(high / step) * step;
    // When the top value lands on a tick, one more step leaves room above it for the bar label.
    if (max <= high)
        max += step;
    axis->setRange(min, max);
    // The range is a whole number of steps, so the tick count is that number plus one and each
    // tick falls on a multiple of the step.
    axis->setTickCount(int(std::lround((max - min) / step)) + 1);
    axis->setLabelFormat(step >= 1 ? u"%.0f"_s : u"%.2f"_s);
    return axis;
}

// The chart takes the series first; attachAxis needs both the series and the axes on the chart, so
// callers add the axes before calling this.
void Attach(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y)
{
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

// A level across every category (categories sit at 0..n-1 on a bar chart's x axis).
QLineSeries* LevelLine(const QString& name, double value, int categories, const QColor& color)
{
    // Runs from -0.5 to n - 0.5, from the left edge of the first category to the right edge of the
    // last, as a dashed pen of width 2.
    auto* line = new QLineSeries;
    line->setName(name);
    line->append(-0.5, value);
    line->append(categories - 0.5, value);
    QPen pen(color, 2, Qt::DashLine);
    line->setPen(pen);
    return line;
}

// A horizontal reference value; when value is empty, the level is left out of both the axis range
// and the drawing.
struct Level
{
    QString name;
    std::optional<double> value;
    QColor color;
};

// Collects every value the y axis has to cover, in the data's own unit: each bidder's total, each
// level that is set and the benchmark window edges. The caller converts them to 万元.
QList<double> TotalsRange(const analysis::TotalsChartData& data, const QList<Level>& levels)
{
    QList<double> values;
    for (const analysis::ComparisonBidder& bid : data.bidders)
        values << bid.total;
    for (const Level& level : levels)
        if (level.value)
            values << *level.value;
    if (data.windowLow)
        values << *data.windowLow << *data.windowHigh;
    return values;
}

// Converts to 万元 with two decimals: 12345678 gives "1234.57".
QString Wan(double value)
{
    return QString::number(value / 10000, 'f', 2);
}

} // namespace

// The reason goes in full-width parentheses after the title; the legend is hidden because no
// series is added.
QChart* MakeEmptyChart(const QString& title, const QString& reason)
{
    QChart* chart = NewChart(title + u"（"_s + reason + u"）"_s);
    chart->legend()->hide();
    return chart;
}

QChart* MakeTotalsChart(const analysis::TotalsChartData& data)
{
    const QString title = u"投标总价对比（万元）"_s;
    // With no bidders there is nothing to scale an axis by, so the empty chart is returned.
    if (data.bidders.isEmpty())
        return MakeEmptyChart(title, u"没有投标总价"_s);
    // Figures that are set go on a smaller second line of the title, joined by full-width spaces.
    QStringList figures;
    if (data.control)
        figures << u"控制价 "_s + Wan(*data.control);
    if (data.lowestControl)
        figures << u"最低控制价 "_s + Wan(*data.lowestControl);
    if (data.benchmark)
        figures << u"评标基准价 "_s + Wan(*data.benchmark);
    if (data.windowLow && data.windowHigh)
        figures << u"基准价范围 "_s + Wan(*data.windowLow) + u"–"_s + Wan(*data.windowHigh);
    QChart* chart = NewChart(figures.isEmpty() ? title
                                               : title + u"<br><span style='font-size:small'>"_s +
                                                     figures.join(u"　"_s) + u"</span>"_s);
    // Bar heights are in 万元, one bar per bidder in the order of data.bidders.
    auto* bars = new QBarSet(u"投标总价"_s);
    bars->setColor(QColor(0x4F, 0x81, 0xBD));
    QStringList names;
    for (const analysis::ComparisonBidder& bid : data.bidders) {
        *bars << bid.total / 10000;
        names << bid.name;
    }
    auto* series = new QBarSeries;
    series->append(bars);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    series->setLabelsPrecision(6);
    bars->setLabelColor(Qt::white);
    bars->setLabelFont(ChartFont(0.75));

    const QList<Level> levels{{u"控制价"_s, data.control, QColor(0xC0, 0x00, 0x00)},
                              {u"最低控制价"_s, data.lowestControl, QColor(0xE0, 0x80, 0x00)},
                              {u"评标基准价"_s, data.benchmark, QColor(0x00, 0x80, 0x00)}};
    // The range includes the levels and the window, so a control price above every bid still fits
    // on the axis. It is never empty here because bidders is not empty.
    const QList<double> range = TotalsRange(data, levels);
    const auto [low, high] = std::minmax_element(range.begin(), range.end());
    // Bars start at the axis' low end: near totals would otherwise look alike.
    auto* x = CategoryAxis(names);
    // fromZero is not set, so the axis starts below the lowest value instead of at 0.
    auto* y = ValueAxis(u"万元"_s, *low / 10000, *high / 10000);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    const int n = int(data.bidders.size());
    // The window is the area between two horizontal lines across all categories, filled with a
    // translucent green of alpha 70.
    if (data.windowLow && data.windowHigh) {
        auto* lower = new QLineSeries;
        auto* upper = new QLineSeries;
        lower->append({QPointF(-0.5, *data.windowLow / 10000), QPointF(n - 0.5, *data.windowLow / 10000)});
        upper->append({QPointF(-0.5, *data.windowHigh / 10000), QPointF(n - 0.5, *data.windowHigh / 10000)});
        auto* window = new QAreaSeries(upper, lower);
        window->setName(u"基准价范围"_s);
        window->setColor(QColor(0x70, 0xC0, 0x70, 70));
        window->setBorderColor(QColor(0x70, 0xC0, 0x70, 140));
        Attach(chart, window, x, y);
    }
    Attach(chart, series, x, y);
    for (const Level& level : levels)
        if (level.value)
            Attach(chart, LevelLine(level.name, *level.value / 10000, n, level.color), x, y);
    return chart;
}

// Bidders that BoxFiguresOf gives no figures for get no box and no category; when none are left,
// the empty chart is returned.
QChart* MakeDeviationChart(const QList<analysis::BidderDeviations>& deviations)
{
    const QString title = u"各投标人单价偏离控制价分布（%）"_s;
    auto* series = new QBoxPlotSeries;
    series->setName(u"单价偏离率"_s);
    series->setBrush(QColor(0x9D, 0xC3, 0xE6));
    // Values beyond the whiskers as points: an item priced far off must not vanish from the picture.
    auto* outliers = new QScatterSeries;
    outliers->setName(u"离群单价"_s);
    outliers->setMarkerSize(7);
    outliers->setColor(QColor(0xC0, 0x00, 0x00));
    outliers->setBorderColor(QColor(0xC0, 0x00, 0x00));
    QStringList names;
    // Both start at 0, so the axis always includes the 0% line drawn for the control price.
    double low = 0, high = 0;
    for (const analysis::BidderDeviations& bidder : deviations) {
        const std::optional<analysis::BoxFigures> box = analysis::BoxFiguresOf(bidder.percents);
        if (!box)
            continue;
        series->append(new QBoxSet(box->lowerWhisker, box->lowerQuartile, box->median, box->upperQuartile,
                                   box->upperWhisker, bidder.name));
        for (const double percent : bidder.percents) {
            if (percent < box->lowerWhisker || percent > box->upperWhisker)
                outliers->append(double(names.size()), percent);
            low = std::min(low, percent);
            high = std::max(high, percent);
        }
        names << bidder.name;
    }
    if (names.isEmpty()) {
        // The series are not on a chart yet and have no owner, so they are deleted here.
        delete series;
        delete outliers;
        return MakeEmptyChart(title, u"没有可比较的单价"_s);
    }
    QChart* chart = NewChart(title);
    auto* x = CategoryAxis(names);
    auto* y = ValueAxis(u"偏离率 %"_s, low, high);
    y->setLabelFormat(u"%.1f"_s);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    Attach(chart, series, x, y);
    // An empty scatter series is deleted instead of attached, so the legend shows no outlier
    // entry.
    if (outliers->count() > 0)
        Attach(chart, outliers, x, y);
    else
        delete outliers;
    Attach(chart, LevelLine(u"控制价（0%）"_s, 0, int(names.size()), QColor(0xC0, 0, 0)), x, y);
    return chart;
}

QChart* MakeItemChart(const analysis::ComparisonRow& row, const QList<analysis::ComparisonBidder>& bidders)
{
    const QString title = u"%1 %2（%3）单价对比"_s.arg(row.code, row.name, row.unit);
    QStringList names;
    QList<double> values;
    // Prices pair with bidders by index up to the shorter list; bidders without a price for this
    // row get no bar.
    for (qsizetype i = 0; i < bidders.size() && i < row.prices.size(); ++i) {
        if (!row.prices[i])
            continue;
        names << bidders[i].name;
        values << *row.prices[i];
    }
    if (values.isEmpty())
        return MakeEmptyChart(title, u"没有投标人的单价"_s);
    QChart* chart = NewChart(title);
    // std::minmax_element gives the first lowest value and the last highest one, so ties pick one
    // bar each.
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    const qsizetype lowestAt = lowest - values.begin(), highestAt = highest - values.begin();
    // Each bar belongs to one of three stacked sets, so the lowest and the highest get their colours.
    auto* others = new QBarSet(u"投标单价"_s);
    auto* low = new QBarSet(u"最低"_s);
    auto* high = new QBarSet(u"最高"_s);
    others->setColor(QColor(0x4F, 0x81, 0xBD));
    low->setColor(QColor(analysis::kLowestPriceColor).darker(150));
    high->setColor(QColor(analysis::kHighestPriceColor).darker(150));
    // Each category has its value in exactly one set and 0 in the other two, so the stack shows
    // one bar in that set's colour. For values 10, 8 and 12: lowest 0, 8, 0; highest 0, 0, 12;
    // others 10, 0, 0.
    for (qsizetype i = 0; i < values.size(); ++i) {
        // When all prices are equal, neither colour is used and every bar goes into the "others"
        // set.
        const bool isLow = *highest > *lowest && i == lowestAt;
        const bool isHigh = *highest > *lowest && i == highestAt;
        *low << (isLow ? values[i] : 0);
        *high << (isHigh ? values[i] : 0);
        *others << (isLow || isHigh ? 0 : values[i]);
    }
    auto* series = new QStackedBarSeries;
    series->append({others, low, high});
    series->setLabelsVisible(true);
    series->setLabelsFormat(u"@value"_s);
    series->setLabelsPrecision(8);
    for (QBarSet* set : {others, low, high}) {
        set->setLabelColor(Qt::white);
        set->setLabelFont(ChartFont(0.75));
    }
    // The control unit price joins the range, so its line stays on the chart even when it lies
    // outside the bids.
    QList<double> range = values;
    if (row.control)
        range << *row.control;
    const auto [bottom, top] = std::minmax_element(range.begin(), range.end());
    auto* x = CategoryAxis(names);
    // Non-negative prices get an axis from 0; if a price is negative, the axis starts below the
    // lowest value.
    auto* y = ValueAxis(u"单价"_s, *bottom, *top, *bottom >= 0);
    y->setLabelFormat(u"%.2f"_s);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    Attach(chart, series, x, y);
    if (row.control)
        Attach(chart,
               LevelLine(u"控制单价 "_s + QString::number(*row.control, 'f', 2), *row.control,
                         int(names.size()), QColor(0xC0, 0, 0)),
               x, y);
    return chart;
}

} // namespace bidreview::ui
