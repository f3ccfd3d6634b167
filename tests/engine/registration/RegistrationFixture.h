#pragma once

#include "core/ScriptedPrompter.h"
#include "samples/BidFileModel.h"
#include "store/Database.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

namespace bidreview::registrationtest {

// A small control price: one single project, one unit project, two divisions of three items.
samples::BidDescription SmallControlPrice(const QString& projectName = QStringLiteral("教学楼"),
                                          quint32 seed = 7);
// A bidder's copy of it, priced at `factor` of the control price.
samples::BidDescription BidderCopy(const samples::BidDescription& control, const QString& bidder,
                                   double factor = 0.95);

// A project database in a temporary folder, with bid files written next to it on demand.
class RegistrationFixture
{
  public:
    RegistrationFixture();
    RegistrationFixture(const RegistrationFixture&) = delete;
    RegistrationFixture& operator=(const RegistrationFixture&) = delete;

    store::Database& db() { return *m_db; }
    core::ScriptedPrompter& prompter() { return m_prompter; }
    QString folder() const { return m_dir.path(); }

    // Writes the bid as a file at `relativePath` (folders are made) and returns its full path.
    QString writeBid(const samples::BidDescription& bid, const QString& relativePath);
    // A file that is not XML at all.
    QString writeBroken(const QString& relativePath);

    // A control-price project imported from a generated file; returns its XMID.
    qint64 addControlProject(const samples::BidDescription& bid);

    int count(const QString& table, const QString& where = QString(), const QVariantList& params = {});
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Rows of every bid table owned by the owner.
    int rowsOwnedBy(qint64 owner);

  private:
    QTemporaryDir m_dir;
    std::unique_ptr<store::Database> m_db;
    core::ScriptedPrompter m_prompter;
};

} // namespace bidreview::registrationtest
