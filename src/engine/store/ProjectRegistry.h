#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace bidreview::store {

class Database;
class RowSet;

// One row of the registry table GC.
struct ProjectRecord
{
    qint64 id = 0;   // GCID
    QString number;  // GCBH
    QString name;    // GCMC
    QString method;  // PBBF: "最低价评标法" or "综合评标法"
    QString agent;   // ZBDL
    QString created; // cjsj, "yyyy-MM-dd HH:mm:ss": creation or last edit
    QString file;    // File: only its file name locates the database
};

// What the project dialog edits.
struct ProjectInput
{
    QString number;
    QString name;
    int method = 0; // 0 最低价评标法, 1 综合评标法
    QString agent;
};

// The registry's text of an evaluation method and back (unknown texts are the lowest-price method).
QString MethodText(int method);
int MethodFromText(const QString& text);
// The texts in the order the project dialog offers them.
QStringList MethodTexts();

// The proposal for a new project's number: the largest number plus 1, "10000" in an empty registry.
// The numbers are texts, so the largest is the largest text ("9999" beats "10000").
QString NextProjectNumber(Database& registry);

// Rows newest first; with a method text, only the projects of that method.
QList<ProjectRecord> ListProjects(Database& registry, const QString& method = {});
// The registry's rows as the command line lists them (GCID, GCBH, GCMC, PBBF, ZBDL, cjsj, File), newest
// first.
RowSet ProjectRows(Database& registry);
// Every column of the registry's rows, newest first, as the project manager lists them: all of them,
// or those of one evaluation method (PBBF as MethodText gives it).
RowSet ProjectManagerRows(Database& registry, const QString& method = {});
std::optional<ProjectRecord> FindProject(Database& registry, qint64 id);

// Appends a row stamped with the current time; returns its GCID.
qint64 InsertProject(Database& registry, const ProjectInput& input, const QString& file);
// Rewrites number, name, method, agent and time; File stays. False when there is no such row.
bool UpdateProject(Database& registry, qint64 id, const ProjectInput& input);
// Single-cell edits of the project list; the database file keeps its name.
void SetProjectNumber(Database& registry, qint64 id, const QString& number);
void SetProjectName(Database& registry, qint64 id, const QString& name);
void DeleteProjectRow(Database& registry, qint64 id);

} // namespace bidreview::store
