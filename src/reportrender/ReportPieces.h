#pragma once

#include <QList>
#include <QString>

namespace bidreview::reportrender {

// A part of a report's body laid out as a document of its own. QTextDocument lays out and paints a table of
// thousands of rows in time that grows far faster than the rows (and paginates it slower still), so a table
// with a <thead> is cut into chunks of rows, each a table of its own with the same header rows; the pages
// are then put together from the pieces (see Paginate), with the header rows on top of every page.
struct HtmlPiece
{
    QString html;                // a whole HTML document: the report's <head> and this part of its body
    bool tableChunk = false;     // rows of a long table, with its header rows first
    bool continuesTable = false; // a chunk after the first of its table: its header rows only repeat it
};

// The rows a chunk holds.
constexpr int kRowsPerChunk = 40;

// The body taken apart: the content between tables with header rows as whole HTML documents, each such
// table (top-level, with a <thead>, without tables inside) as its top and its body rows.
struct BodyPart
{
    QString html;     // the content: a whole HTML document
    QString tableTop; // a table: <table ...> and its header rows up to <tbody>
    QStringList rows; // a table: each body row's HTML
    bool isTable() const { return !tableTop.isEmpty(); }
};

struct BodyParts
{
    QString before; // the HTML up to <body ...>
    QString after;  // and from </body>
    QList<BodyPart> parts;

    // A whole HTML document of the table's top and these rows.
    QString tableHtml(const QString& top, const QStringList& rows) const;
};

BodyParts SplitBody(const QString& body);

// The body cut into pieces, in order: the content between tables with header rows as whole pieces, each
// such table (top-level, with a <thead>, without tables inside) as chunks of rowsPerChunk rows.
QList<HtmlPiece> SplitIntoPieces(const QString& body, int rowsPerChunk = kRowsPerChunk);

} // namespace bidreview::reportrender
