#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace bidreview::reportrender {

struct ReportData;

// The value of one template tag, computed from the raw values of the data, names matched without
// regard to case:
//   NAME                 a column of the row (inside {{#rows}}) or a variable
//   RowNo                the row's number, from 1
//   Count                the number of rows
//   Sum(NAME)            the total of a column over all rows
//   FormatFloat(X, n)    X (a NAME or Sum(NAME)) with n fixed decimals, half away from zero on the
//                        stored value; "" for 0 or a missing value, so 2.675 stored as 2.67499... is "2.67"
class TagEvaluator final
{
  public:
    explicit TagEvaluator(const ReportData& data);

    // The text of the tag in a row (row >= 0) or outside the rows (row -1); nullopt when the tag names
    // nothing the data holds.
    std::optional<QString> text(const QString& tag, int row) const;
    // Whether a section over that name is shown: a value that is neither missing, empty nor 0.
    bool truth(const QString& tag, int row) const;
    // Whether the tag names something the data holds, in the rows or outside them.
    bool knows(const QString& tag) const;

  private:
    std::optional<QVariant> value(const QString& name, int row) const;
    std::optional<double> number(const QString& argument, int row) const;
    double sum(int column) const;

    const ReportData& m_data;
    QHash<QString, int> m_columns;   // lower-cased name -> column
    QHash<QString, QString> m_names; // lower-cased variable name -> its key
    // Totals once computed: a total outside the rows is asked for again in every row's scope.
    mutable QHash<int, double> m_sums;
};

// FormatFloat(value, decimals) as templates print it.
QString FormatFloat(const QVariant& value, int decimals);

} // namespace bidreview::reportrender
