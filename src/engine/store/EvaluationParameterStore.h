#pragma once

#include "core/EvaluationParameters.h"

namespace bidreview::store {

class Database;

// Reads the project's Config rows into params; names the project does not have keep their value.
// Also reads the PARAM row (defaults of ParamRow when the project has none). Throws DatabaseError.
void LoadEvaluationParameters(Database& db, core::EvaluationParameters& params);

// Writes every Config name from params, in one transaction. PARAM is not touched. Throws DatabaseError.
void SaveEvaluationParameters(Database& db, const core::EvaluationParameters& params);

// Makes sure PARAM has its row, and gives BZJXS and K1DECIMAL their defaults 5 and 2 where they are
// empty or 0. Done when a project is opened, before LoadEvaluationParameters.
void EnsureParamRow(Database& db);

// Writes all four PARAM columns (empty optionals as NULL), appending the row when there is none.
void SaveParamRow(Database& db, const core::ParamRow& row);

} // namespace bidreview::store
