#pragma once

#include "core/EvaluationParameters.h"
#include "review/score/Scores.h"
#include "store/ParameterEdit.h"

#include <QList>
#include <QString>

namespace bidreview::store {
class Database;
}

namespace bidreview::stages {

using store::ParameterEdit;

// "应用" of the parameters a user changed, as one unit of work: the stored parameters are read
// afresh, only the edits whose value differs from the stored one are written, and when
// 比较项目特征序号 changed the feature texts and the item flags of every bidder are recomputed
// against the control price controlId. params then holds the stored parameters, including what another
// program changed meanwhile. Throws core::EngineError for an unknown name or a value that does not
// parse, changing nothing.
void ApplyEvaluationParameters(store::Database& db, qint64 controlId, core::EvaluationParameters& params,
                               const QList<ParameterEdit>& edits);

// "计算基准价及投标人得分": the edited benchmark parameters applied as ApplyEvaluationParameters applies
// them, then the scores computed from what is stored, in one unit of work.
review::ScoreFigures ApplyParametersAndComputeScores(store::Database& db, qint64 controlId,
                                                     core::EvaluationParameters& params,
                                                     const QList<ParameterEdit>& edits);

} // namespace bidreview::stages
