#pragma once

#include <QString>
#include <QVariantList>

namespace bidreview::core {

// A SQL condition with plain "?" placeholders and the values to bind to them, in order.
// SQLite gives each "?" the number after the largest one used before it in the statement, so
// bind `values` after the parameters that come before the condition; keep numbered parameters
// (?1, ?2) in front of it.
struct LikeCondition
{
    QString sql;
    QVariantList values;
};

// Builds or extends the condition of a search box on `column` (the program's own column name:
// a plain identifier, optionally table-qualified; anything else throws std::invalid_argument).
// Empty words: the condition becomes (replacing what it held) column Like wildcard, matching
// every non-null value. Otherwise the words are split at each single space and each adds
// column Like wildcard + word + wildcard, joined to a non-empty condition with " and ".
// Words travel as bound values, so a quote cannot break the statement; a typed % or _ keeps its
// pattern meaning.
void LikeFilter(const QString& column, const QString& words, const QString& wildcard, LikeCondition& filter);

} // namespace bidreview::core
