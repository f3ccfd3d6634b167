#pragma once

#include "bidfile/ImportOptions.h"
#include "core/ScriptedPrompter.h"
#include "store/Database.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>
#include <ostream>

namespace bidreview::importtest {

// A list of texts that prints readably in failure messages (a type of our own, so its printer cannot
// clash with another test's printing of plain QStringList).
struct Texts : QStringList
{
    using QStringList::QStringList;
    Texts(const QStringList& texts) : QStringList(texts) {}
};

void PrintTo(const Texts& texts, std::ostream* out);
Texts TextsOf(std::initializer_list<const char*> utf8);

// A fixture file under tests/data/bidfile.
QString FixturePath(const QString& name);

// A project database in a temporary folder with one registered bidder and one empty project row,
// as registration leaves them before the import.
class ImportFixture
{
  public:
    ImportFixture();
    ImportFixture(const ImportFixture&) = delete;
    ImportFixture& operator=(const ImportFixture&) = delete;

    store::Database& db() { return *m_db; }
    qint64 owner() const { return m_owner; }
    qint64 project() const { return m_project; }
    core::ScriptedPrompter& prompter() { return m_prompter; }
    QString lastFailure() const { return m_failure; }
    QString folder() const { return m_dir.path(); }

    qint64 addOwner(const QString& name);
    qint64 addProject(qint64 owner, const QString& name);

    // Imports a fixture file (name) or any file (absolute path) into a project of an owner.
    qint64 import(const QString& file, qint64 owner, qint64 project,
                  const bidfile::ImportOptions& options = {});
    qint64 import(const QString& file) { return import(file, m_owner, m_project); }

    int count(const QString& table, const QString& where = QString(), const QVariantList& params = {});
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // One column of a table in key order, as display TextsOf (NULL as "<null>").
    Texts column(const QString& table, const QString& column, const QString& where = QString(),
                 const QVariantList& params = {});
    // Every row of every table an import or a deletion touches, as text: equal dumps mean equal content
    // (the files' fingerprints left out).
    QString dump();

  private:
    QTemporaryDir m_dir;
    std::unique_ptr<store::Database> m_db;
    core::ScriptedPrompter m_prompter;
    qint64 m_owner = 0;
    qint64 m_project = 0;
    QString m_failure;
};

} // namespace bidreview::importtest
