/*
 * Builds a SQL Like condition on a checked column name, binding every search word as a value
 * instead of pasting it into the text. The column must be one identifier, or two joined by a dot.
 * Each word adds one "Like ?" term.
 */
#include "core/LikeFilter.h"

#include <QStringList>
#include <stdexcept>

namespace bidreview::core {

namespace {

bool IsIdentifier(QStringView name)
{
    if (name.isEmpty() || name.front().isDigit())
        return false;
    for (const QChar c : name)
        if (!c.isLetterOrNumber() && c != u'_')
            return false;
    return true;
}

void RequireColumnName(const QString& column)
{
    const QStringList parts = column.split(u'.');
    bool valid = parts.size() <= 2;
    for (const QString& part : parts)
        valid = valid && IsIdentifier(part);
    if (!valid)
        throw std::invalid_argument("LikeFilter: not a column name: " + column.toStdString());
}

} // namespace

void LikeFilter(const QString& column, const QString& words, const QString& wildcard, LikeCondition& filter)
{
    RequireColumnName(column);
    const QString condition = column + QStringLiteral(" Like ?");
    if (words.isEmpty()) {
        filter.sql = condition;
        filter.values = {wildcard};
        return;
    }
    // Two spaces in a row give an empty word, whose pattern is just two wildcards. Example: "red
    // car" with "%" adds "col Like ? and col Like ?", binding "%red%" and "%car%".
    for (const QString& word : words.split(u' ', Qt::KeepEmptyParts)) {
        if (!filter.sql.isEmpty())
            filter.sql += QStringLiteral(" and ");
        filter.sql += condition;
        filter.values.append(QString(wildcard + word + wildcard));
    }
}

} // namespace bidreview::core
