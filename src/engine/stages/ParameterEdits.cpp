/*
 * Applies a user's parameter edits and, optionally, the score computation that follows them, each
 * inside a store::UnitOfWork. ApplyEvaluationParameters reloads the stored parameters into a copy
 * and writes only the edits that change a stored text, logging each write as a decision. It reruns
 * the feature comparison when compareFeatureNumbers flipped, then commits. The caller's params is
 * overwritten only after that commit, so a throw leaves it as it was.
 */
#include "stages/ParameterEdits.h"

#include "matching/FeatureText.h"
#include "matching/MatchingOptions.h"
#include "store/DecisionRecord.h"
#include "store/EvaluationParameterStore.h"
#include "store/UnitOfWork.h"

#include <optional>

namespace bidreview::stages {

namespace {

// Empty for a name that is no parameter: writing it then says so.
std::optional<QString> StoredText(const core::EvaluationParameters& params, const QString& name)
{
    // Names match case-insensitively, and the first parameter whose name matches supplies the
    // text.
    for (const store::NamedParameter& parameter : store::NamedEvaluationParameters(params))
        if (parameter.name.compare(name, Qt::CaseInsensitive) == 0)
            return parameter.text;
    return std::nullopt;
}

} // namespace

void ApplyEvaluationParameters(store::Database& db, qint64 controlId, core::EvaluationParameters& params,
                               const QList<ParameterEdit>& edits)
{
    store::UnitOfWork work(db);
    // Works on a copy seeded from the caller's values, so nothing in params changes until the
    // commit below has succeeded.
    core::EvaluationParameters stored = params;
    store::LoadEvaluationParameters(db, stored);
    // Taken before any edit is written, so the check after the loop sees a change made by
    // whichever edit touched the flag.
    const bool comparedFeatureNumbers = stored.compareFeatureNumbers;
    for (const ParameterEdit& edit : edits)
        if (const std::optional<QString> current = StoredText(stored, edit.name);
            !current || *current != edit.text) {
            store::SaveNamedEvaluationParameter(db, stored, edit.name, edit.text);
            store::RecordDecision(db, {.action = QStringLiteral("修改评标参数"),
                                       .objectTable = QStringLiteral("Config"),
                                       .objectKey = edit.name,
                                       .before = current.value_or(QString()),
                                       .after = edit.text});
        }
    // Feature texts and the bill and measure item flags of every bidder depend on it.
    if (stored.compareFeatureNumbers != comparedFeatureNumbers)
        matching::RefreshFeatureComparison(db, controlId,
                                           matching::MatchingOptions{stored.compareFeatureNumbers});
    // Commits before params is replaced, so the caller sees the new values only once they are
    // stored.
    work.commit();
    params = stored;
}

review::ScoreFigures ApplyParametersAndComputeScores(store::Database& db, qint64 controlId,
                                                     core::EvaluationParameters& params,
                                                     const QList<ParameterEdit>& edits)
{
    store::UnitOfWork work(db);
    core::EvaluationParameters applied = params;
    ApplyEvaluationParameters(db, controlId, applied, edits);
    // Scores are computed from the values just applied and stored rather than from the caller's
    // params, and they commit with the edits.
    const review::ScoreFigures figures = review::ComputeScores(db, applied);
    work.commit();
    params = applied;
    return figures;
}

} // namespace bidreview::stages
