#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>

struct sqlite3_value;

namespace bidreview::store {
class RowSet;
class Statement;
} // namespace bidreview::store

namespace bidreview::ui {

enum class FieldType { Null, Integer, Real, Text, Blob };

// One value of the current row, read in one go. utf8 is set for texts when the source has the bytes
// at hand (valid until the source moves on); otherwise text holds the text.
struct FieldValue
{
    FieldType type = FieldType::Null;
    qint64 integer = 0;
    double real = 0;
    QByteArrayView utf8;
    QString text;
};

// A query result the fill functions walk once, front to back: a stepping statement (values taken
// straight from SQLite, no copy in memory) or a row set already read.
class RowSource
{
  public:
    virtual ~RowSource() = default;
    // Moves to the next row; false after the last. The first call moves to the first row.
    virtual bool next() = 0;
    // Column by field name, case ignored; -1 for an empty name or a field the result lacks.
    virtual int columnIndex(const QString& field) const = 0;
    virtual QVariant value(int column) const = 0;
    // Typed access; sources that can answer without a QVariant (SQLite) override these for speed.
    virtual FieldType type(int column) const;
    virtual qint64 integer(int column) const { return value(column).toLongLong(); }
    virtual double real(int column) const { return value(column).toDouble(); }
    virtual QString text(int column) const;
    virtual FieldValue field(int column) const;
};

class StatementSource final : public RowSource
{
  public:
    explicit StatementSource(store::Statement& statement);
    bool next() override;
    int columnIndex(const QString& field) const override;
    QVariant value(int column) const override;
    FieldType type(int column) const override;
    qint64 integer(int column) const override;
    double real(int column) const override;
    QString text(int column) const override;
    FieldValue field(int column) const override;

  private:
    sqlite3_value* cell(int column) const;

    store::Statement& m_statement;
};

class RowSetSource final : public RowSource
{
  public:
    explicit RowSetSource(const store::RowSet& rows) : m_rows(rows) {}
    bool next() override;
    int columnIndex(const QString& field) const override;
    QVariant value(int column) const override;

  private:
    const store::RowSet& m_rows;
    int m_row = -1;
};

} // namespace bidreview::ui
