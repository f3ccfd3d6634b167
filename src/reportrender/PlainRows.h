#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace bidreview::reportrender {

// A table cell holding nothing but text: what the built-in templates' rows are made of.
struct PlainCell
{
    QString text; // line breaks (<br/>) as QChar::LineSeparator
    Qt::Alignment align = Qt::AlignLeft;
    bool bold = false; // all of it in <b>
};

using PlainRow = QList<PlainCell>;

// The cells of a body row "<tr><td align=...>text</td>...</tr>" when every cell is <td> with at most an
// align attribute and holds only text, entities of escaped values, <br/> and a <b> around all of it;
// nothing for any other row (it is laid out as HTML).
std::optional<PlainRow> ParsePlainRow(const QString& html);

// A row's HTML again, each cell cut to a few short lines: the sample rows a table's geometry is read from.
QString SampleRowHtml(const PlainRow& row);

} // namespace bidreview::reportrender
