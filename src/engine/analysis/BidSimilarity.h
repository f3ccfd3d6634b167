#pragma once

#include "analysis/ComparisonTable.h"
#include "analysis/MarketScreens.h"
#include "analysis/PriceComparison.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <optional>

namespace bidreview::store {
class Database;
}
namespace bidreview::review {
struct ReviewContext;
}

namespace bidreview::analysis {

// How much each signal adds to a pair's score; the weights sum to 1 and every signal is scaled to
// 0..1 first (README, "辅助分析").
struct SimilarityWeights
{
    double identicalPrice, ratioCorrelation, closeRatio, identicalErrors, identicalItems, header;
};

SimilarityWeights DefaultSimilarityWeights();

struct PairSimilarity
{
    qint64 a = 0, b = 0; // TBRIDs, a < b
    double score = 0;    // 0..1
    double identicalPriceShare = 0;
    std::optional<double> ratioCorrelation; // Pearson r, none when undefined
    double closeRatioShare = 0;
    int identicalErrors = 0, identicalExtraItems = 0, identicalMissingItems = 0, identicalChanges = 0;
    QStringList headerMatches; // captions of the matching header attributes
    // A file of one bidder with the same SHA-256 as a file of the other: shown first, score 1.
    bool identicalFile = false;
    // Files of the two with the same size and modification time.
    bool identicalFileMetadata = false;
};

struct SimilarityData;

struct SimilarityAnalysis
{
    QList<ComparisonBidder> bidders; // ordered by total ascending
    QList<PairSimilarity> pairs;     // score descending
    MarketScreens screens;
    SimilarityWeights weights;
    // The bids as the analysis read them, kept so that a pair's evidence needs no second reading of the
    // project (it takes about as long as the whole analysis on a large tender).
    std::shared_ptr<const SimilarityData> data;
};

// The weighted sum of the pair's signals, each scaled to 0..1 first: the shares as they are, Pearson's
// r from 0 at 0.5 to 1 at 1 (bids priced against the same control price correlate a little anyway),
// and counts as 1 - 0.5^n (the first identical error weighs most). Byte-identical files score 1.
double SimilarityScore(const PairSimilarity& pair, const SimilarityWeights& weights);

// The name of a bidder of the analysis; its TBRID when the analysis has no such bidder.
QString BidderNameOf(const SimilarityAnalysis& analysis, qint64 tbrid);

// Every pair of the bidders of BatchBidderFilter under the context's method.
SimilarityAnalysis AnalyseSimilarity(store::Database& db, const review::ReviewContext& context);

enum class EvidenceKind {
    IdenticalPrice,
    CloseRatio,
    IdenticalError,
    IdenticalExtra,
    IdenticalMissing,
    IdenticalChange,
    Header
};

QString EvidenceKindText(EvidenceKind kind); // the caption, e.g. "单价相同"

struct PairEvidence
{
    EvidenceKind kind = EvidenceKind::IdenticalPrice;
    ComparisonTable table = ComparisonTable::BillItems;
    qint64 controlKey = 0; // the control price row (0 for extra items and header attributes)
    QString code, name, unit, valueA, valueB;
    qint64 a = 0, b = 0; // the pair's TBRIDs
};

// The items behind each signal of one pair, in the order of the signals.
QList<PairEvidence> LoadPairEvidence(store::Database& db, const review::ReviewContext& context, qint64 a,
                                     qint64 b);
// The same from the bids the analysis read.
QList<PairEvidence> PairEvidenceOf(const SimilarityAnalysis& analysis, qint64 a, qint64 b);

// A sheet of the pairs and a sheet of the evidence; throws core::EngineError when the file cannot be
// written.
void WriteSimilarityXlsx(const SimilarityAnalysis& analysis, const QList<PairEvidence>& evidenceOfFirstPairs,
                         const QString& path);

// The pairs of the analysis and the evidence of the kExportedEvidencePairs highest, as the screen and the
// command line export them.
inline constexpr int kExportedEvidencePairs = 3;
void ExportSimilarityWorkbook(const SimilarityAnalysis& analysis, const QString& path);

// The weights as the screen and the printed table state them: "单价相同 30%，下浮比例相关 15%，…".
QString SimilarityWeightsText(const SimilarityWeights& weights);

} // namespace bidreview::analysis
