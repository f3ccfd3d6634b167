/*
 * Evaluates one template tag against ReportData. The constructor builds lower-cased lookup tables
 * of columns and variables. text() sorts a tag into RowNo, FormatFloat(...), Sum/Count or a plain
 * name, and resolves it through number() and value(); inside a row, columns are tried before
 * variables. truth() decides whether a section shows. knows() checks a tag without a row, for the
 * editor's warnings. sum() keeps column totals in the mutable m_sums, so a total asked for in
 * every row's scope is computed once.
 */
#include "reportrender/TagExpression.h"

#include "core/NumberText.h"
#include "reportrender/ReportData.h"

#include <QRegularExpression>

namespace bidreview::reportrender {

namespace {

// The lazy first group takes the argument, and the optional group takes the decimals.
// "FormatFloat(Sum(DF), 3)" captures "Sum(DF)" and "3"; without a comma the second group is empty
// and toInt gives 0 decimals.
const QRegularExpression kFormatFloat(QStringLiteral("^FormatFloat\\s*\\((.*?)(?:,\\s*(-?\\d+)\\s*)?\\)$"),
                                      QRegularExpression::CaseInsensitiveOption);
const QRegularExpression kSum(QStringLiteral("^Sum\\s*\\(\\s*([^\\s(),]+)\\s*\\)$"),
                              QRegularExpression::CaseInsensitiveOption);
// Count matches both bare and with empty parentheses.
const QRegularExpression kCount(QStringLiteral("^Count(\\s*\\(\\s*\\))?$"),
                                QRegularExpression::CaseInsensitiveOption);
// A plain name has no whitespace, parentheses or commas. Any other text that fits none of the
// forms names nothing.
const QRegularExpression kName(QStringLiteral("^[^\\s(),]+$"));

bool IsRowNo(const QString& tag)
{
    return tag.compare(QLatin1String("RowNo"), Qt::CaseInsensitive) == 0;
}

QString TextOf(const QVariant& value)
{
    if (value.isNull())
        return {};
    // Doubles and floats go through core::FloatText; every other type goes through QVariant's own
    // string conversion.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return core::FloatText(value.toDouble());
    return value.toString();
}

bool IsTrue(const QVariant& value)
{
    if (value.isNull())
        return false;
    // A string is true when it is non-empty, so the text "0" is true. Other values are true when
    // they are non-zero as numbers.
    if (value.typeId() == QMetaType::QString)
        return !value.toString().isEmpty();
    return value.toDouble() != 0;
}

} // namespace

QString FormatFloat(const QVariant& value, int decimals)
{
    // Negative decimals count as 0, and a null value is formatted as 0.
    return core::FormatDecimals(qMax(decimals, 0), value.isNull() ? 0.0 : value.toDouble());
}

TagEvaluator::TagEvaluator(const ReportData& data) : m_data(data)
{
    // Names that differ only in case map to the later column, because insert replaces the earlier
    // entry.
    for (int c = 0; c < data.columns.size(); ++c)
        m_columns.insert(data.columns.at(c).toLower(), c);
    for (auto it = data.variables.cbegin(); it != data.variables.cend(); ++it)
        m_names.insert(it.key().toLower(), it.key());
}

std::optional<QVariant> TagEvaluator::value(const QString& name, int row) const
{
    const QString key = name.trimmed().toLower();
    // With row -1 a name can only be a variable. Inside a row, a column hides a variable of the
    // same name, and a row shorter than the columns yields an invalid QVariant.
    if (row >= 0 && m_columns.contains(key))
        return m_data.rows.at(row).value(m_columns.value(key));
    if (m_names.contains(key))
        return m_data.variables.value(m_names.value(key));
    return std::nullopt;
}

double TagEvaluator::sum(int column) const
{
    if (const auto known = m_sums.constFind(column); known != m_sums.cend())
        return *known;
    double total = 0;
    for (const QVariantList& row : m_data.rows)
        total += row.value(column).toDouble();
    return *m_sums.insert(column, core::CutToFifteenDigits(total));
}

std::optional<double> TagEvaluator::number(const QString& argument, int row) const
{
    const QString text = argument.trimmed();
    const QRegularExpressionMatch sumOf = kSum.match(text);
    if (sumOf.hasMatch()) {
        // Sum over an unknown column is nullopt, so the tag counts as unknown rather than printing
        // 0.
        const int column = m_columns.value(sumOf.captured(1).toLower(), -1);
        return column < 0 ? std::nullopt : std::optional<double>(sum(column));
    }
    if (kCount.match(text).hasMatch())
        return double(m_data.rows.size());
    const std::optional<QVariant> named = value(text, row);
    return named ? std::optional<double>(named->toDouble()) : std::nullopt;
}

std::optional<QString> TagEvaluator::text(const QString& tag, int row) const
{
    const QString trimmed = tag.trimmed();
    if (IsRowNo(trimmed))
        return row >= 0 ? std::optional<QString>(QString::number(row + 1)) : std::nullopt;
    const QRegularExpressionMatch format = kFormatFloat.match(trimmed);
    if (format.hasMatch()) {
        const std::optional<double> x = number(format.captured(1), row);
        return x ? std::optional<QString>(FormatFloat(*x, format.captured(2).toInt())) : std::nullopt;
    }
    if (kSum.match(trimmed).hasMatch() || kCount.match(trimmed).hasMatch()) {
        const std::optional<double> x = number(trimmed, row);
        return x ? std::optional<QString>(core::FloatText(*x)) : std::nullopt;
    }
    if (!kName.match(trimmed).hasMatch())
        return std::nullopt;
    const std::optional<QVariant> named = value(trimmed, row);
    return named ? std::optional<QString>(TextOf(*named)) : std::nullopt;
}

bool TagEvaluator::truth(const QString& tag, int row) const
{
    const std::optional<QVariant> named = value(tag, row);
    return named && IsTrue(*named);
}

bool TagEvaluator::knows(const QString& tag) const
{
    const QString trimmed = tag.trimmed();
    // A tag that resolves outside the rows and is not a plain name (Count, or Sum over a known
    // column) is known at once. FormatFloat over a column resolves only inside a row, so the lines
    // below strip FormatFloat and Sum and look the key up: "FormatFloat(Sum(DF), 3)" gives
    // "Sum(DF)" and then "df".
    if (IsRowNo(trimmed) || (text(trimmed, -1) && !kName.match(trimmed).hasMatch()))
        return true;
    const QRegularExpressionMatch format = kFormatFloat.match(trimmed);
    const QString name = format.hasMatch() ? format.captured(1).trimmed() : trimmed;
    const QRegularExpressionMatch sumOf = kSum.match(name);
    const QString key = (sumOf.hasMatch() ? sumOf.captured(1) : name).toLower();
    return m_columns.contains(key) || m_names.contains(key) || kCount.match(name).hasMatch();
}

} // namespace bidreview::reportrender
