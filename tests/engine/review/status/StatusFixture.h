#pragma once

#include "store/Database.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

namespace bidreview::statustest {

// A project database with a control price of a chosen total and bidders added in one line each.
class StatusFixture
{
  public:
    explicit StatusFixture(double controlPrice = 1000);
    StatusFixture(const StatusFixture&) = delete;
    StatusFixture& operator=(const StatusFixture&) = delete;

    store::Database& db() { return *m_db; }
    qint64 control() const { return m_control; }

    // A bidder with that total (null: none yet) and rejection code.
    qint64 addBidder(const QVariant& total, int code = 0, const QString& name = QString());
    void setLowestControlPrice(const QVariant& price);

    int code(qint64 bidder);
    // TBRID of the bidders with that code, in TBRID order.
    QList<qint64> withCode(int code);

  private:
    QTemporaryDir m_dir;
    std::unique_ptr<store::Database> m_db;
    qint64 m_control = 0;
    int m_count = 0;
};

} // namespace bidreview::statustest
