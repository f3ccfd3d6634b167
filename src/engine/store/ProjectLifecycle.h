#pragma once

#include "store/ProjectRegistry.h"

#include <QString>

namespace bidreview::store {

class DataModule;

inline const QString kProjectNameRequiredMessage = QStringLiteral("工程名称不能为空!");
inline const QString kProjectNumberRequiredMessage = QStringLiteral("工程编号不能为空!");
inline const QString kDeleteProjectQuestion = QStringLiteral("是否要删除？");
inline const QString kProjectInUseMessage = QStringLiteral("工程正在被使用，无法删除。");

// Why the project dialog's input cannot be saved (the message to show), or empty when it can.
QString ProjectInputProblem(const ProjectInput& input);

// The database of a registered project: the file name recorded in the registry, in the project
// folder of this installation. Throws DatabaseError for an unknown project or an unusable file name.
QString ProjectDatabasePath(DataModule& data, qint64 projectId);

// Where a new project's database goes: the first free name of <name>, <name><number>,
// <name>0001, ... that neither exists in the project folder nor is recorded for another project.
QString NewProjectDatabasePath(DataModule& data, const QString& number, const QString& name);

// Opens the project on the project connection and loads its context: C, the PARAM defaults,
// the evaluation parameters and the project name. Whatever project was open is closed first. Nothing
// is written (unless an older schema must be upgraded): missing PARAM defaults go in with the first
// write, so a command that only reads never waits for another process's import.
// False, with the reason told to the user, when the project cannot be opened; no project is open then.
bool OpenProject(DataModule& data, qint64 projectId);

// Registers a new project and makes its database from the template, with the current evaluation
// parameters and the chosen method in its Config. Returns the new GCID, or 0 when nothing was made
// (the user has been told why). The project that was open is closed; the new one is not opened.
qint64 CreateProject(DataModule& data, const ProjectInput& input);

// Rewrites the registry row; the database file and the project's own parameters stay as they are.
// False when the input is incomplete (the user has been told) or the project does not exist.
bool EditProject(DataModule& data, qint64 projectId, const ProjectInput& input);

// After the user confirms: removes the project's files (closing the project first when it is the
// open one) and its registry row. The files go while the project's write lock is held, so an import
// another process is running refuses the deletion (kProjectInUseMessage). False when not confirmed,
// unknown, in use, or a file could not be removed (the user has been told; the row then stays so the
// deletion can be retried).
bool DeleteProject(DataModule& data, qint64 projectId);

} // namespace bidreview::store
