/*
 * Splits a bound body's HTML into parts that can be laid out one by one. Each top-level table that
 * has a <thead> and body rows becomes a table part: its opening tag and header form the top, and
 * each row's HTML is kept separately. The content between such tables becomes flow parts. Every
 * part keeps the text before <body> and from </body> on, so a part laid out alone still has the
 * page's head and style sheets. tableHtml rebuilds a complete table from a top and any slice of
 * its rows, and SplitIntoPieces uses it to cut tables into chunks.
 */
#include "reportrender/ReportPieces.h"

#include <QRegularExpression>

namespace bidreview::reportrender {

namespace {

const QRegularExpression kBodyStart(QStringLiteral("<body\\b[^>]*>"),
                                    QRegularExpression::CaseInsensitiveOption);
const QRegularExpression kBodyEnd(QStringLiteral("</body\\s*>"), QRegularExpression::CaseInsensitiveOption);
const QRegularExpression kTableTag(QStringLiteral("<(/?)table\\b[^>]*>"),
                                   QRegularExpression::CaseInsensitiveOption);
// Non-greedy and across lines: it matches from the first <thead> to its first closing tag.
const QRegularExpression kHead(QStringLiteral("<thead\\b.*?</thead\\s*>"),
                               QRegularExpression::CaseInsensitiveOption |
                                   QRegularExpression::DotMatchesEverythingOption);
const QRegularExpression kTbody(QStringLiteral("</?tbody\\b[^>]*>"),
                                QRegularExpression::CaseInsensitiveOption);

// The body's HTML around its content: everything up to <body ...> and from </body> on.
struct Frame
{
    QString before;
    QString content;
    QString after;
};

Frame FrameOf(const QString& html)
{
    const QRegularExpressionMatch start = kBodyStart.match(html);
    // Without a <body> tag the whole HTML is content and the frame's before and after are empty.
    const qsizetype from = start.hasMatch() ? start.capturedEnd() : 0;
    // </body> is searched only after the opening tag, so a closing tag before it is not taken as
    // the end.
    const QRegularExpressionMatch end = kBodyEnd.match(html, from);
    const qsizetype to = end.hasMatch() ? end.capturedStart() : html.size();
    return {html.left(from), html.mid(from, to - from), html.mid(to)};
}

// A top-level table: where it is in the content and its parts.
struct Table
{
    qsizetype start = 0;
    qsizetype innerStart = 0;
    qsizetype end = 0;
    QString open;  // <table ...>
    QString inner; // between <table ...> and </table>
};

QList<Table> TopLevelTables(const QString& content)
{
    QList<Table> tables;
    int depth = 0;
    Table table;
    // Depth counts open tables, so a nested table stays inside its outer one. A table still open
    // at the end of the content is not returned and stays in the flow.
    for (auto it = kTableTag.globalMatch(content); it.hasNext();) {
        const QRegularExpressionMatch tag = it.next();
        if (tag.captured(1).isEmpty()) {
            if (depth++ == 0) {
                table.start = tag.capturedStart();
                table.open = tag.captured(0);
                table.innerStart = tag.capturedEnd();
            }
        } else if (depth > 0 && --depth == 0) {
            table.inner = content.mid(table.innerStart, tag.capturedStart() - table.innerStart);
            table.end = tag.capturedEnd();
            tables.append(table);
        }
    }
    return tables;
}

// Where the next <tr> starts at or after `from`, -1 when none does.
qsizetype NextRow(const QString& html, qsizetype from)
{
    for (qsizetype at = html.indexOf(QLatin1String("<tr"), from, Qt::CaseInsensitive); at >= 0;
         at = html.indexOf(QLatin1String("<tr"), at + 3, Qt::CaseInsensitive)) {
        const QChar next = at + 3 < html.size() ? html.at(at + 3) : QChar();
        // "<tr" counts only before '>' or whitespace, so "<tr class=…>" starts a row but "<track>"
        // does not.
        if (next == QLatin1Char('>') || next.isSpace())
            return at;
    }
    return -1;
}

// The rows of a table's body, each with the text up to the next row.
QStringList BodyRows(QString rest)
{
    // Removing the tbody tags leaves just the rows; tableHtml wraps every chunk in one <tbody> of
    // its own.
    rest.remove(kTbody);
    QStringList rows;
    qsizetype at = NextRow(rest, 0);
    while (at >= 0) {
        const qsizetype next = NextRow(rest, at + 3);
        // The last row runs to the end of the text, taking whatever follows it.
        rows << rest.mid(at, next < 0 ? -1 : next - at);
        at = next;
    }
    return rows;
}

class Splitter final
{
  public:
    explicit Splitter(const Frame& frame) : m_frame(frame) {}

    QList<BodyPart> split()
    {
        qsizetype done = 0;
        for (const Table& table : TopLevelTables(m_frame.content)) {
            // A table not taken leaves `done` where it was, so it stays in the flow text around
            // it.
            if (!taken(table, done))
                continue;
            done = table.end;
        }
        addFlow(m_frame.content.mid(done));
        return m_parts;
    }

  private:
    // Takes a table with header rows apart; false leaves any other table in the content around it.
    bool taken(const Table& table, qsizetype contentBefore)
    {
        const QRegularExpressionMatch head = kHead.match(table.inner);
        // A table with a nested table is not split, so rows are never cut out of an inner table.
        if (!head.hasMatch() || table.inner.contains(QLatin1String("<table"), Qt::CaseInsensitive))
            return false;
        const QString leading = table.inner.left(head.capturedStart());
        if (NextRow(leading, 0) >= 0)
            return false; // rows above the header: not a plain table
        QStringList rows = BodyRows(table.inner.mid(head.capturedEnd()));
        if (rows.isEmpty())
            return false;
        // The flow between the previous table part and this table becomes its own part first,
        // keeping the order of the body.
        addFlow(m_frame.content.mid(contentBefore, table.start - contentBefore));
        BodyPart part;
        // For example, "<table border=1>" + "<thead>…</thead>" + "<tbody>"; the rows and the
        // closing tags are added for each chunk.
        part.tableTop = table.open + leading + head.captured(0) + QStringLiteral("<tbody>");
        part.rows = std::move(rows);
        m_parts.append(std::move(part));
        return true;
    }

    void addFlow(const QString& html)
    {
        // Content of only whitespace adds no part.
        if (!html.trimmed().isEmpty())
            m_parts.append({m_frame.before + html + m_frame.after, {}, {}});
    }

    const Frame& m_frame;
    QList<BodyPart> m_parts;
};

} // namespace

QString BodyParts::tableHtml(const QString& top, const QStringList& rows) const
{
    return before + top + rows.join(QString()) + QStringLiteral("</tbody></table>") + after;
}

BodyParts SplitBody(const QString& body)
{
    const Frame frame = FrameOf(body);
    return {frame.before, frame.after, Splitter(frame).split()};
}

QList<HtmlPiece> SplitIntoPieces(const QString& body, int rowsPerChunk)
{
    const BodyParts body_ = SplitBody(body);
    // A count below 1 is taken as 1, so the loop always moves on.
    rowsPerChunk = qMax(1, rowsPerChunk);
    QList<HtmlPiece> pieces;
    for (const BodyPart& part : body_.parts) {
        if (!part.isTable()) {
            pieces.append({part.html, false, false});
            continue;
        }
        for (qsizetype first = 0; first < part.rows.size(); first += rowsPerChunk)
            pieces.append(
                {body_.tableHtml(part.tableTop, part.rows.mid(first, rowsPerChunk)), true, first > 0});
    }
    // With no parts the whole body is one piece, so the result is never empty.
    if (pieces.isEmpty())
        pieces.append({body, false, false});
    return pieces;
}

} // namespace bidreview::reportrender
