#pragma once

#include "review/score/Scores.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace bidreview::review {

// One bidder after the score stage; empty values (no total, no part score) stay null.
struct ScoredBidder
{
    qint64 bidder = 0; // TBRID
    QString name;      // TBR
    int code = 0;      // FBLX
    QVariant total;    // GCZJ
    bool inWindow = false;
    bool counted = false;
    QVariant qValue;
    QVariant score;
    QString rankLabel; // "第一中标侯选人", ...; empty when the ranking of the method does not list it
};

struct ScoreStageResult
{
    ScoreFigures figures;
    QList<ScoredBidder> bidders; // every bidder, by TBRID
};

// What the result stage computes without its screens, from the stored parameters: the benchmark
// window, the scores, then the ranking of the method. The lowest control price is left as it is. The
// window and the scores are one unit of work. Throws core::EngineError when there is no control price.
ScoreStageResult RunScoreStage(store::Database& db, const core::EvaluationParameters& params);

} // namespace bidreview::review
