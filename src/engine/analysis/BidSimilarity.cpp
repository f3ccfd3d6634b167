/*
 * Builds the pairwise similarity analysis of the bids. The bids are read once into shared
 * SimilarityData. Every pair of bidders is compared on price signals, and file signals are added.
 * Each pair is scored with the default weights, and pairs with byte-identical files are listed
 * first. The same shared data later answers PairEvidenceOf without reading the project again,
 * whereas LoadPairEvidence reads it afresh. Names and totals come from TBR, and the market screens
 * are computed from the totals in ascending order.
 */
#include "analysis/BidSimilarity.h"

#include "analysis/FileSignals.h"
#include "analysis/PairSignals.h"
#include "analysis/SimilarityData.h"
#include "review/common/ReviewContext.h"
#include "store/Database.h"
#include "store/Statement.h"

#include <algorithm>

namespace bidreview::analysis {

namespace {

// The bidders of the analysis with their names and totals, lowest total first.
QList<ComparisonBidder> BiddersOf(store::Database& db, const SimilarityData& data)
{
    // All of TBR is loaded and only the analysis's bidders are kept. A bidder missing from TBR
    // gets an empty name and total 0, and a null GCZJ is also read as 0.
    QHash<qint64, ComparisonBidder> all;
    store::Statement rows(db, QStringLiteral("SELECT TBRID, TBR, coalesce(GCZJ, 0) FROM TBR"));
    while (rows.next())
        all.insert(rows.value(0).toLongLong(),
                   {rows.value(0).toLongLong(), rows.value(1).toString(), rows.value(2).toDouble()});
    QList<ComparisonBidder> bidders;
    for (const BidderRows& bidder : data.bidders)
        bidders.append(all.value(bidder.tbrid, {bidder.tbrid, {}, 0}));
    // Stable, so bidders with equal totals keep the data's order.
    std::stable_sort(bidders.begin(), bidders.end(),
                     [](const ComparisonBidder& x, const ComparisonBidder& y) { return x.total < y.total; });
    return bidders;
}

// Linear search over the data's bidders; returns -1 when the TBRID is not among them.
int IndexOf(const SimilarityData& data, qint64 tbrid)
{
    for (int i = 0; i < data.bidders.size(); ++i)
        if (data.bidders.at(i).tbrid == tbrid)
            return i;
    return -1;
}

} // namespace

SimilarityAnalysis AnalyseSimilarity(store::Database& db, const review::ReviewContext& context)
{
    // Shared so the analysis can keep the bids for later evidence queries.
    auto loaded = std::make_shared<const SimilarityData>(LoadSimilarityData(db, context));
    const SimilarityData& data = *loaded;
    SimilarityAnalysis analysis;
    analysis.data = loaded;
    analysis.weights = DefaultSimilarityWeights();
    analysis.bidders = BiddersOf(db, data);
    QList<double> totals;
    for (const ComparisonBidder& bidder : std::as_const(analysis.bidders))
        totals.append(bidder.total);
    analysis.screens = ComputeMarketScreens(totals);
    const BidderFiles files = LoadBidderFiles(db);
    // Pairs are indexes a<b in the data's order, so each unordered pair appears once; 5 bidders
    // give 10 pairs.
    for (int a = 0; a < data.bidders.size(); ++a)
        for (int b = a + 1; b < data.bidders.size(); ++b) {
            PairSimilarity pair = ComparePair(data, a, b);
            AddFileSignals(files, pair);
            // Scored only after AddFileSignals, so the file flags are set when the score is taken.
            pair.score = SimilarityScore(pair, analysis.weights);
            analysis.pairs.append(std::move(pair));
        }
    // Identical files first, whatever the other signals say.
    std::stable_sort(analysis.pairs.begin(), analysis.pairs.end(),
                     [](const PairSimilarity& x, const PairSimilarity& y) {
                         // Descending by (identicalFile, score): a pair with an identical file and
                         // score 0.2 comes before one without at 0.9.
                         return std::pair(x.identicalFile, x.score) > std::pair(y.identicalFile, y.score);
                     });
    return analysis;
}

QString BidderNameOf(const SimilarityAnalysis& analysis, qint64 tbrid)
{
    for (const ComparisonBidder& bidder : analysis.bidders)
        if (bidder.tbrid == tbrid)
            return bidder.name;
    // A TBRID the analysis does not know is shown as its number.
    return QString::number(tbrid);
}

QString EvidenceKindText(EvidenceKind kind)
{
    switch (kind) {
    case EvidenceKind::IdenticalPrice:
        return QStringLiteral("单价相同");
    case EvidenceKind::CloseRatio:
        return QStringLiteral("下浮比例相近");
    case EvidenceKind::IdenticalError:
        return QStringLiteral("相同算术错误");
    case EvidenceKind::IdenticalExtra:
        return QStringLiteral("相同增项");
    case EvidenceKind::IdenticalMissing:
        return QStringLiteral("相同漏项");
    case EvidenceKind::IdenticalChange:
        return QStringLiteral("相同改动");
    case EvidenceKind::Header:
        return QStringLiteral("文件属性相同");
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

namespace {

QList<PairEvidence> EvidenceOf(const SimilarityData& data, qint64 a, qint64 b)
{
    // The argument order does not matter: the smaller TBRID's index is always passed to
    // ComparePair first.
    int first = IndexOf(data, std::min(a, b)), second = IndexOf(data, std::max(a, b));
    // No evidence when either bidder is absent or both TBRIDs are the same bidder.
    if (first < 0 || second < 0 || first == second)
        return {};
    QList<PairEvidence> evidence;
    // The same comparison the score came from, this time collecting the items behind each signal.
    ComparePair(data, first, second, &evidence);
    // The hashes behind some signals have no order of their own: the grid shows them by item.
    std::stable_sort(evidence.begin(), evidence.end(), [](const PairEvidence& x, const PairEvidence& y) {
        // Ordered by kind, then table, control row, code and name, so each signal's items stand
        // together.
        return std::tuple(int(x.kind), int(x.table), x.controlKey, x.code, x.name) <
               std::tuple(int(y.kind), int(y.table), y.controlKey, y.code, y.name);
    });
    return evidence;
}

} // namespace

QList<PairEvidence> LoadPairEvidence(store::Database& db, const review::ReviewContext& context, qint64 a,
                                     qint64 b)
{
    // Reads the bids again, so it needs no analysis but costs a full read.
    return EvidenceOf(LoadSimilarityData(db, context), a, b);
}

QList<PairEvidence> PairEvidenceOf(const SimilarityAnalysis& analysis, qint64 a, qint64 b)
{
    // An analysis without data yields no evidence.
    return analysis.data ? EvidenceOf(*analysis.data, a, b) : QList<PairEvidence>();
}

} // namespace bidreview::analysis
