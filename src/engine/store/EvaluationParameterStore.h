#pragma once

#include "core/EvaluationParameters.h"

#include <QList>
#include <QString>

namespace bidreview::store {

class Database;

// Reads the project's Config rows into params; names the project does not have keep their value.
// Also reads the PARAM row (defaults of ParamRow when the project has none, and for BZJXS and K1DECIMAL
// where they are empty or 0). Throws DatabaseError.
void LoadEvaluationParameters(Database& db, core::EvaluationParameters& params);

// Writes every Config name from params, in one transaction. PARAM is not touched. Throws DatabaseError.
void SaveEvaluationParameters(Database& db, const core::EvaluationParameters& params);

// Makes sure PARAM has its row, and gives BZJXS and K1DECIMAL their defaults 5 and 2 where they are
// empty or 0. Writes only when one of them is missing.
void EnsureParamRow(Database& db);
// The same inside the connection's first write (Database::deferWrite), when the project lacks a
// default: opening a project to read it must not wait for another process's write, let alone write.
// LoadEvaluationParameters reads the defaults in the meantime.
void DeferParamDefaults(Database& db);

// Writes all four PARAM columns (empty optionals as NULL), appending the row when there is none.
void SaveParamRow(Database& db, const core::ParamRow& row);

// One parameter by the name it is stored under: a Config name (评标办法, ...) or a PARAM column
// (K, BZJXS, K1DECIMAL, lowestKZJ), with its value as text (an empty PARAM value is "").
struct NamedParameter
{
    QString name;
    QString text;
};

// Every parameter of params, the Config names in the order they are saved, then the PARAM columns.
QList<NamedParameter> NamedEvaluationParameters(const core::EvaluationParameters& params);

// Sets one parameter by its stored name from text and saves it (Config: that name's rows only;
// PARAM: SaveParamRow). Numbers must read as numbers (an integer parameter as an integer; flags as
// 0, 1 or -1); an empty text clears K and lowestKZJ. Throws core::EngineError for an unknown name or
// a value that does not parse, changing nothing.
void SaveNamedEvaluationParameter(Database& db, core::EvaluationParameters& params, const QString& name,
                                  const QString& text);

} // namespace bidreview::store
