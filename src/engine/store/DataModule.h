#pragma once

#include "core/EvaluationParameters.h"
#include "core/HomeFolder.h"

#include <QString>
#include <memory>

namespace bidreview::core {
class Prompter;
}

namespace bidreview::store {

class Database;

// What every part of the program reads about the open project.
struct ProjectContext
{
    qint64 id = 0;             // GCID in the registry
    QString name;              // GCMC: root caption of the structure trees
    QString databasePath;      // the project database in the project folder
    qint64 controlPriceId = 0; // C: TBRID of the control price, 0 while there is none
};

// The program-wide state of one run: the registry connection, the open project's connection and
// context, and the evaluation parameters. Owned by the main window or by a command-line command;
// nothing of it lives in globals. At most one project is open at a time.
class DataModule final
{
  public:
    DataModule(core::HomeFolder home, core::Prompter& prompter);
    ~DataModule();
    DataModule(const DataModule&) = delete;
    DataModule& operator=(const DataModule&) = delete;

    const core::HomeFolder& home() const { return m_home; }
    core::Prompter& prompter() const { return m_prompter; }

    // The registry database (projects and users). False, with the connection message shown,
    // when it cannot be opened.
    bool openRegistry();
    bool hasRegistry() const { return m_registry != nullptr; }
    // Throws DatabaseError when the registry is not open.
    Database& registry() const;

    bool hasProject() const { return m_project != nullptr; }
    // Throws DatabaseError when no project is open.
    Database& project() const;
    const ProjectContext& context() const { return m_context; }
    qint64 projectId() const { return m_context.id; }
    QString projectName() const { return m_context.name; }
    qint64 controlPriceId() const { return m_context.controlPriceId; }
    // The control-price registration sets C when it creates the control-price row.
    void setControlPriceId(qint64 id) { m_context.controlPriceId = id; }
    void setProjectName(const QString& name) { m_context.name = name; }

    // Held for the whole run: a project opened later keeps the values its Config lacks, and a
    // new project starts from them.
    core::EvaluationParameters& parameters() { return m_parameters; }
    const core::EvaluationParameters& parameters() const { return m_parameters; }

    // Makes db the open project (closing the one before). Used by the project lifecycle.
    void setProject(std::unique_ptr<Database> db, ProjectContext context);
    // Closes the project connection and forgets its context; the parameters stay.
    void closeProject();

  private:
    core::HomeFolder m_home;
    core::Prompter& m_prompter;
    std::unique_ptr<Database> m_registry;
    std::unique_ptr<Database> m_project;
    ProjectContext m_context;
    core::EvaluationParameters m_parameters;
};

} // namespace bidreview::store
