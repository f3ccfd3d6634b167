#pragma once

#include "store/Database.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>

namespace bidreview::matchingtest {

// Extra columns of a row: {{"ZHDJ", 80}, {"GCSL", 10}}.
using Fields = std::initializer_list<std::pair<const char*, QVariant>>;

// One structure path of a bid: project, single project, unit project, division.
struct Branch
{
    qint64 project = 0;
    qint64 single = 0;
    qint64 unit = 0;
    qint64 division = 0;
};

// A project database in a temporary folder with a control price (TBR row with IsYSZJ = 1) and
// helpers that add bid rows in one line each; ancestor keys and TBRID are taken from the parent.
class MatchingFixture final
{
  public:
    MatchingFixture();
    MatchingFixture(const MatchingFixture&) = delete;
    MatchingFixture& operator=(const MatchingFixture&) = delete;

    store::Database& db() { return *m_db; }
    qint64 control() const { return m_control; }

    qint64 addBidder(const QString& name = QStringLiteral("投标人"));
    // A bidder's project is linked to its control-price project, as registration does.
    qint64 addProject(qint64 owner, qint64 controlProject = 0);
    qint64 addSingleProject(qint64 project, const QString& name);
    qint64 addUnitProject(qint64 singleProject, const QString& name);
    qint64 addDivision(qint64 unitProject, const QString& name);
    // A new project with one node of each level.
    Branch addBranch(qint64 owner, qint64 controlProject, const QString& single = QStringLiteral("综合楼"),
                     const QString& unit = QStringLiteral("建筑工程"),
                     const QString& division = QStringLiteral("土石方工程"));

    qint64 addBillItem(qint64 division, const QString& code, Fields fields = {});
    qint64 addQuantityMeasure(qint64 division, const QString& code, const QString& name, Fields fields = {});
    qint64 addRateMeasure(qint64 division, const QString& name, Fields fields = {});
    // A measure row outside any division (FBID 0).
    qint64 addRateMeasureOfUnit(qint64 unitProject, const QString& name, Fields fields = {});
    qint64 addQuantityMeasureOfUnit(qint64 unitProject, const QString& code, const QString& name,
                                    Fields fields = {});
    qint64 addFee(qint64 unitProject, const QString& name, Fields fields = {});
    qint64 addOtherItem(qint64 unitProject, const QString& name, Fields fields = {});
    // A resource with its key computed as the import computes it.
    qint64 addResource(qint64 unitProject, const QString& code, const QString& name, Fields fields = {});

    QVariant value(const QString& table, qint64 key, const QString& column);
    qint64 link(const QString& table, qint64 key)
    {
        return value(table, key, QStringLiteral("DYID")).toLongLong();
    }
    void setLink(const QString& table, qint64 key, qint64 partner);
    void set(const QString& table, qint64 key, const QString& column, const QVariant& value);

  private:
    qint64 insertBelowUnit(const QString& table, qint64 unitProject, qint64 division, Fields fields,
                           std::initializer_list<std::pair<const char*, QVariant>> own);

    QTemporaryDir m_dir;
    std::unique_ptr<store::Database> m_db;
    qint64 m_control = 0;
};

// One control branch (project down to a division) and one bidder branch linked to it by name.
class LinkedBranchTest : public ::testing::Test
{
  protected:
    void SetUp() override;

    MatchingFixture f;
    Branch c;
    Branch t;
    qint64 bidder = 0;
};

} // namespace bidreview::matchingtest
