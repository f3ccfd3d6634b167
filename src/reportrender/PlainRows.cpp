/*
 * Recognizes table rows plain enough to be drawn straight from their texts, and writes such rows
 * back as short sample HTML. ParsePlainRow matches the row and then each cell with regular
 * expressions, refuses any entity it cannot undo, and turns each cell's HTML into text with line
 * separators. SampleRowHtml escapes shortened texts back into the form that ParsePlainRow accepts.
 */
#include "reportrender/PlainRows.h"

#include <QRegularExpression>
#include <QStringList>

namespace bidreview::reportrender {

namespace {

// A sample cell keeps this many lines of this many characters: enough to show wrapping and breaks.
constexpr int kSampleLines = 3;
constexpr int kSampleLineLength = 120;

// The whole input must be one <tr> with no attributes; capture 1 is everything between its tags,
// newlines included.
const QRegularExpression kRow(QStringLiteral("^\\s*<tr\\s*>(.*)</tr>\\s*$"),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::DotMatchesEverythingOption);
// Capture 1 is the optional quoted align value and capture 2 the content: text and <br> with no
// other tag, or all of that inside one <b>. The \s* at each end takes up the white space between
// cells.
const QRegularExpression kCell(QStringLiteral("\\s*<td(?:\\s+align\\s*=\\s*\"(left|center|right)\")?\\s*>"
                                              "([^<]*(?:<br\\s*/?>[^<]*)*|<b>[^<]*(?:<br\\s*/?>[^<]*)*</b>)"
                                              "</td>\\s*"),
                               QRegularExpression::CaseInsensitiveOption);
const QRegularExpression kBreak(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
const QRegularExpression kSpaces(QStringLiteral("[ \\t\\r\\n]+"));

Qt::Alignment AlignmentOf(const QString& align)
{
    if (align.compare(QLatin1String("center"), Qt::CaseInsensitive) == 0)
        return Qt::AlignHCenter;
    if (align.compare(QLatin1String("right"), Qt::CaseInsensitive) == 0)
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

// The text of escaped HTML (CellText has checked its entities).
QString Unescaped(QString text)
{
    // &amp; comes last, so an entity it produces is not unescaped a second time.
    static const QList<std::pair<QString, QString>> entities{
        {QStringLiteral("&lt;"), QStringLiteral("<")},    {QStringLiteral("&gt;"), QStringLiteral(">")},
        {QStringLiteral("&quot;"), QStringLiteral("\"")}, {QStringLiteral("&#39;"), QStringLiteral("'")},
        {QStringLiteral("&nbsp;"), QString(QChar::Nbsp)}, {QStringLiteral("&amp;"), QStringLiteral("&")}};
    for (const auto& [entity, character] : entities)
        text.replace(entity, character);
    return text;
}

std::optional<QString> CellText(QString html)
{
    // Any & that does not begin one of the six entities Unescaped undoes, such as &#160; or a bare
    // &, makes the cell and so the row not plain.
    if (html.contains(QLatin1Char('&'))) {
        // Only an escaped value's entities; "&amp;" last, so "&amp;lt;" stays "&lt;".
        static const QRegularExpression other(QStringLiteral("&(?!(?:lt|gt|quot|#39|nbsp|amp);)"));
        if (html.contains(other))
            return std::nullopt;
    }
    // White-space runs become one space before the split, as in HTML, so a newline in the source
    // is no line break; only <br> is.
    html.replace(kSpaces, QStringLiteral(" "));
    QStringList lines = html.split(kBreak);
    for (QString& line : lines)
        line = Unescaped(line);
    // Only plain spaces at the ends of the whole text are trimmed, not those around each line; a
    // non-breaking space is kept.
    QString text = lines.join(QChar::LineSeparator);
    // Spaces at the cell's edges are not printed.
    while (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

QString Escaped(const QString& text)
{
    // Non-breaking spaces go back to &nbsp;, which CellText accepts and restores.
    return text.toHtmlEscaped().replace(QChar::Nbsp, QStringLiteral("&nbsp;"));
}

} // namespace

std::optional<PlainRow> ParsePlainRow(const QString& html)
{
    const QRegularExpressionMatch row = kRow.match(html);
    if (!row.hasMatch())
        return std::nullopt;
    const QString cells = row.captured(1);
    PlainRow plain;
    qsizetype at = 0;
    while (at < cells.size()) {
        const QRegularExpressionMatch cell = kCell.match(cells, at, QRegularExpression::NormalMatch,
                                                         QRegularExpression::AnchorAtOffsetMatchOption);
        // Leftover text after the last cell that is not white space, or a row with no cells, makes
        // the row not plain.
        if (!cell.hasMatch() || cell.capturedLength() == 0)
            return cells.mid(at).trimmed().isEmpty() && !plain.isEmpty() ? std::optional(plain)
                                                                         : std::nullopt;
        QString content = cell.captured(2);
        const bool bold = content.startsWith(QLatin1String("<b>"), Qt::CaseInsensitive);
        // Strips the 3 characters of <b> and the 4 of </b>: "<b>X</b>" is 8 long and mid(3, 1)
        // gives "X".
        if (bold)
            content = content.mid(3, content.size() - 7);
        const std::optional<QString> text = CellText(content);
        if (!text)
            return std::nullopt;
        plain.append({*text, AlignmentOf(cell.captured(1)), bold});
        at = cell.capturedEnd();
    }
    return plain.isEmpty() ? std::nullopt : std::optional(plain);
}

QString SampleRowHtml(const PlainRow& row)
{
    QString html = QStringLiteral("<tr>");
    for (const PlainCell& cell : row) {
        // Lines after the third are dropped, and each line is cut to 120 characters before it is
        // escaped, so an entity is never split.
        QStringList lines = cell.text.split(QChar::LineSeparator).mid(0, kSampleLines);
        for (QString& line : lines)
            line = Escaped(line.left(kSampleLineLength));
        // Right is tested before center, so an alignment holding both flags is written as right;
        // left writes no attribute.
        const QString align = cell.align & Qt::AlignRight     ? QStringLiteral(" align=\"right\"")
                              : cell.align & Qt::AlignHCenter ? QStringLiteral(" align=\"center\"")
                                                              : QString();
        const QString text = lines.join(QStringLiteral("<br/>"));
        html += QStringLiteral("<td") + align + QStringLiteral(">") +
                (cell.bold ? QStringLiteral("<b>") + text + QStringLiteral("</b>") : text) +
                QStringLiteral("</td>");
    }
    return html + QStringLiteral("</tr>");
}

} // namespace bidreview::reportrender
