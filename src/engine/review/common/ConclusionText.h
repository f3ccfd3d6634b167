#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

namespace bidreview::store {
class Database;
class RowSet;
} // namespace bidreview::store

namespace bidreview::review {

// The numbered lines of one section: `line` turns the current row into the text after the number
// (without the line end); every line ends with CR LF, and `between` goes between two lines.
QString NumberedLines(store::RowSet& rows, const std::function<QString(const store::RowSet&)>& line,
                      const QString& between = {});

// The heading and its CR LF in front of a non-empty body; a body without lines stays empty.
QString Headed(const char16_t* heading, const QString& body);
QString Headed(const QString& heading, const QString& body);

// A stored amount, price or rate in the general number text; empty for no value.
QString StoredNumber(const QVariant& value);

// Writes the text `build` makes for each bidder of `method`'s BatchBidderFilter (or just `bidder`) into
// the TBR column, one unit of work for all of them.
void StoreConclusion(store::Database& db, int method, qint64 bidder, const QString& column,
                     const std::function<QString(qint64)>& build);

// The SQL expressions of Part-style structure paths over the joins below: a unit project's path
// (single project, "->", unit project) and a division's (that, "->", division). Missing levels keep
// their separators with empty names.
QString UnitPathExpression();
QString DivisionPathExpression();
// Joins of the unit project (u) and its single project (s) of a row aliased `row` with a DWGCID.
QString UnitPathJoins(const QString& row);

} // namespace bidreview::review
