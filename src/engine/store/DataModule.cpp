/*
 * Holds one run's registry and project connections along with the project context. registry() and
 * project() throw DatabaseError while the matching connection is empty. setProject always closes
 * the previous project first, so at most one is open.
 */
#include "store/DataModule.h"

#include "store/Connection.h"
#include "store/Database.h"
#include "store/DatabaseError.h"

namespace bidreview::store {

DataModule::DataModule(core::HomeFolder home, core::Prompter& prompter)
    : m_home(std::move(home)), m_prompter(prompter)
{
}

DataModule::~DataModule() = default;

bool DataModule::openRegistry()
{
    return OpenDatabase(m_registry, m_home.registryPath(), m_prompter);
}

Database& DataModule::registry() const
{
    if (!m_registry)
        throw DatabaseError(QStringLiteral("工程管理数据库未打开"));
    return *m_registry;
}

Database& DataModule::project() const
{
    if (!m_project)
        throw DatabaseError(QStringLiteral("没有打开的工程"));
    return *m_project;
}

void DataModule::setProject(std::unique_ptr<Database> db, ProjectContext context)
{
    // The previous connection is released and its context reset before the new one is installed.
    closeProject();
    m_project = std::move(db);
    m_context = std::move(context);
}

void DataModule::closeProject()
{
    m_project.reset();
    // Resets only the context; m_parameters stays as it was.
    m_context = ProjectContext();
}

} // namespace bidreview::store
