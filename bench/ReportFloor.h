#pragma once

// The floor a report renderer is measured against: the rows and columns of a report's longest table drawn
// cell by cell with QPainter on a QPdfWriter (same page, margins, font, header row on every page), no
// layout engine. The cells are taken from the bound HTML with a few patterns, which the built-in
// templates' tables are plain enough for.
#include "reportrender/PageSetup.h"
#include "reportrender/ReportFonts.h"
#include "reportrender/ReportTemplate.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStringList>
#include <xlsxwriter.h>

namespace bidreview::bench {

struct FloorTable
{
    QStringList header;
    QList<qreal> widths; // fractions of the body's width
    QList<QStringList> rows;
};

inline QString FloorCellText(QString html)
{
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    html.replace(lineBreak, QStringLiteral("\n")).remove(tag);
    return html.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"))
        .trimmed();
}

inline QStringList FloorCells(const QString& row, QList<qreal>* widths = nullptr)
{
    static const QRegularExpression cell(QStringLiteral("<(td|th)\\b([^>]*)>(.*?)</\\1>"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression width(QStringLiteral("width=\"(\\d+)%\""));
    QStringList cells;
    for (auto it = cell.globalMatch(row); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        cells << FloorCellText(match.captured(3));
        if (widths)
            *widths << width.match(match.captured(2)).captured(1).toDouble() / 100;
    }
    return cells;
}

// The table of the body with the most rows. Tables are cut out by position: one pattern over a body of
// 100,000 rows would pass the regular expression engine's limits and match nothing.
inline FloorTable FloorTableOf(const QString& body)
{
    static const QRegularExpression row(QStringLiteral("<tr\\b.*?</tr>"),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::DotMatchesEverythingOption);
    QStringList longest;
    for (qsizetype end = body.indexOf(QLatin1String("</table>")); end >= 0;
         end = body.indexOf(QLatin1String("</table>"), end + 8)) {
        const qsizetype start = body.lastIndexOf(QLatin1String("<table"), end);
        QStringList rows;
        for (auto r = row.globalMatch(QStringView(body).mid(start, end - start)); r.hasNext();)
            rows << r.next().captured(0);
        if (rows.size() > longest.size())
            longest = rows;
    }
    FloorTable floor;
    if (longest.isEmpty())
        return floor;
    floor.header = FloorCells(longest.takeFirst(), &floor.widths);
    qreal given = 0;
    int open = 0;
    for (const qreal width : floor.widths)
        given += width, open += width == 0;
    for (qreal& width : floor.widths)
        if (width == 0)
            width = qMax(0.0, 1 - given) / open;
    for (const QString& text : longest)
        floor.rows << FloorCells(text);
    return floor;
}

class FloorPainter final
{
  public:
    FloorPainter(QPdfWriter& writer, const FloorTable& table, const reportrender::PageSetup& setup)
        : m_writer(writer), m_table(table), m_font(reportrender::ReportDefaultFont()), m_bold(m_font),
          m_metrics(m_font, &writer)
    {
        m_bold.setBold(true);
        m_body = reportrender::PageLayoutOf(setup).paintRectPixels(96);
        m_painter.begin(&writer);
    }

    void run()
    {
        newPage(false);
        for (const QStringList& row : m_table.rows)
            paintRow(row);
        m_painter.end();
    }

  private:
    static constexpr qreal kPad = 4;
    static constexpr int kFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

    qreal cellWidth(int c) const { return m_table.widths.value(c) * m_body.width(); }

    void newPage(bool next)
    {
        if (next)
            m_writer.newPage();
        m_y = m_body.top();
        m_painter.setFont(m_bold);
        paintBand(m_table.header, true, true);
        m_painter.setFont(m_font);
    }

    // A row is painted a paragraph of its cells at a time, so a row longer than a page costs its length.
    void paintRow(const QStringList& row)
    {
        QList<QStringList> paragraphs;
        int bands = 1;
        for (const QString& cell : row) {
            paragraphs << cell.split(QLatin1Char('\n'));
            bands = qMax(bands, int(paragraphs.last().size()));
        }
        for (int b = 0; b < bands; ++b) {
            QStringList band;
            for (const QStringList& cell : paragraphs)
                band << cell.value(b);
            paintBand(band, b == 0, b == bands - 1);
        }
    }

    void paintBand(const QStringList& cells, bool top, bool bottom)
    {
        qreal height = 0;
        for (int c = 0; c < cells.size(); ++c)
            height =
                qMax(height,
                     m_metrics.boundingRect(QRectF(0, 0, cellWidth(c) - 2 * kPad, 1e6), kFlags, cells.at(c))
                         .height());
        height += (top ? kPad : 0) + (bottom ? kPad : 0);
        if (m_y + height > m_body.bottom() && m_y > m_body.top())
            newPage(true);
        qreal x = m_body.left();
        for (int c = 0; c < cells.size(); ++c) {
            const QRectF cell(x, m_y, cellWidth(c), height);
            m_painter.drawLine(cell.topLeft(), cell.bottomLeft());
            m_painter.drawLine(cell.topRight(), cell.bottomRight());
            if (top)
                m_painter.drawLine(cell.topLeft(), cell.topRight());
            if (bottom)
                m_painter.drawLine(cell.bottomLeft(), cell.bottomRight());
            m_painter.drawText(cell.adjusted(kPad, top ? kPad : 0, -kPad, 0), kFlags, cells.at(c));
            x += cell.width();
        }
        m_y += height;
    }

    QPdfWriter& m_writer;
    const FloorTable& m_table;
    QFont m_font;
    QFont m_bold;
    QFontMetricsF m_metrics;
    QRectF m_body;
    QPainter m_painter;
    qreal m_y = 0;
};

// Draws the longest table of the bound template into a PDF at path.
inline void WriteFloorPdf(const reportrender::ReportTemplate& bound, const QString& path)
{
    const FloorTable table = FloorTableOf(bound.body);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("the floor's PDF could not be written");
    QPdfWriter writer(&file);
    writer.setResolution(96);
    QPageLayout layout = reportrender::PageLayoutOf(bound.page);
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF());
    writer.setPageLayout(layout);
    FloorPainter(writer, table, bound.page).run();
}

// The table's cells written bare to an .xlsx (constant memory, no formats): what the Excel export is
// measured against.
inline void WriteFloorXlsx(const FloorTable& table, const QString& path)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_row_t row = 0;
    for (const QStringList& cells : QList<QStringList>{table.header} + table.rows) {
        for (qsizetype c = 0; c < cells.size(); ++c)
            worksheet_write_string(sheet, row, lxw_col_t(c), cells.at(c).toUtf8().constData(), nullptr);
        ++row;
    }
    if (workbook_close(book) != LXW_NO_ERROR)
        qFatal("the floor's workbook could not be written");
}

} // namespace bidreview::bench
