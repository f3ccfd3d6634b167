/*
 * Builds one project with a control price and four imported, matched bids. It checks that
 * AnalyseSimilarity singles out the copied bid, and that a pair's evidence can be loaded, read
 * back from an analysis and written to a workbook. SimilarityProject does all the building in its
 * constructor: it creates the schema and imports the control price. It then derives each bid from
 * the control through BidFileBuilder, writes it as XML, imports it and matches it to the control.
 * Tests take bidder ids from ids and pass db() and context() to the analysis; PairOf picks a pair
 * from the results and OfKind picks evidence rows.
 */
#include "analysis/BidSimilarity.h"
#include "bidfile/BidFileImport.h"
#include "core/EngineError.h"
#include "core/ScriptedPrompter.h"
#include "matching/ItemMatching.h"
#include "matching/StructureMatching.h"
#include "registration/BidderRegistration.h"
#include "review/common/ReviewContext.h"
#include "samples/BidFileBuilder.h"
#include "samples/BidFileWriter.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace bidreview;
using analysis::EvidenceKind;
using analysis::PairEvidence;
using analysis::PairSimilarity;

namespace {

// Three bidders who priced the control price on their own, and a fourth who took the first one's file
// and changed three unit prices: the slip in an item amount, the item of the bidder's own and the
// compile time come along.
class SimilarityProject
{
  public:
    SimilarityProject()
    {
        // A shape of 1 x 2 x 3 x 8 gives 48 control items, 24 in each unit project.
        samples::ControlPriceShape shape;
        shape.singleProjects = 1;
        shape.unitProjectsPerSingle = 2;
        shape.divisionsPerUnit = 3;
        shape.itemsPerDivision = 8;
        const samples::BidDescription control = samples::BidFileBuilder::controlPrice(shape);
        m_db = std::make_unique<store::Database>(m_dir.filePath(QStringLiteral("p.mdb")),
                                                 store::Database::Mode::Create);
        store::CreateProjectSchema(*m_db);
        // The control price is a TBR row of its own, flagged IsYSZJ = 1, and its id becomes the
        // context's control.
        m_db->execute(QStringLiteral("INSERT INTO TBR (TBR, IsYSZJ, FBLX) VALUES ('预算造价', 1, 0)"));
        m_context.control = m_db->lastInsertId();
        m_db->execute(QStringLiteral("INSERT INTO GCMS (TBRID, DYID, XMMC) VALUES (?1, 0, '主楼')"),
                      {m_context.control});
        import(control, m_context.control, m_db->lastInsertId());

        // The original is priced at 0.95 of the control with seed 1; the copy inherits the date,
        // the slip and the own item added below.
        samples::BidDescription original = bidder(control, QStringLiteral("原件"), 1, 0.95);
        original.date = QStringLiteral("2024-06-01 10:11:12");
        samples::PricedItem& slip = original.singleProjects[0].unitProjects[0].divisions[1].items[2];
        // A stated amount 50 above the computed amount is an arithmetic error that both bids will
        // share.
        slip.statedAmount = slip.amount() + 50;
        samples::PricedItem own = original.singleProjects[0].unitProjects[0].divisions[0].items[0];
        own.code = QStringLiteral("B001");
        own.name = QStringLiteral("成品保护措施");
        own.unitPrice = 1234.5;
        // The appended B001 item is not among the control's items, so it counts as an extra item.
        original.singleProjects[0].unitProjects[0].divisions[0].items.append(own);

        // The copy changes only the compiler, the legal representative and three unit prices, so
        // the date is the header field the tests expect to match.
        samples::BidDescription copy = original;
        copy.compiler = QStringLiteral("抄件");
        copy.bidderLegal = QStringLiteral("抄件法定代表人");
        QList<samples::PricedItem>& items = copy.singleProjects[0].unitProjects[1].divisions[0].items;
        for (int i = 0; i < 3; ++i)
            items[i].unitPrice = samples::RoundAmount(items[i].unitPrice * 1.03);

        // The original is added before the copy, and the tests below expect it as the pair's a.
        ids.original = add(QStringLiteral("原件"), original);
        ids.honestA = add(QStringLiteral("甲"), bidder(control, QStringLiteral("甲"), 2, 0.93));
        ids.honestB = add(QStringLiteral("乙"), bidder(control, QStringLiteral("乙"), 3, 0.97));
        ids.copy = add(QStringLiteral("抄件"), copy);
    }

    store::Database& db() { return *m_db; }
    const review::ReviewContext& context() const { return m_context; }

    struct
    {
        qint64 original = 0, honestA = 0, honestB = 0, copy = 0;
    } ids;

  private:
    static samples::BidDescription bidder(const samples::BidDescription& control, const QString& name,
                                          quint32 seed, double factor)
    {
        // The honest bids share a spread of 0.04 but differ in seed and factor, so each is priced
        // on its own.
        samples::BidderDeviation deviation;
        deviation.bidderName = name;
        deviation.seed = seed;
        deviation.priceFactor = factor;
        deviation.priceSpread = 0.04;
        return samples::BidFileBuilder::bidderCopy(control, deviation);
    }

    void import(const samples::BidDescription& bid, qint64 owner, qint64 project)
    {
        // The XML file is named by owner id, so each bid gets its own file.
        const QString file = m_dir.filePath(QStringLiteral("%1.xml").arg(owner));
        samples::BidFileWriter::save(bid, file);
        core::ScriptedPrompter prompter;
        QString failure;
        // The import must return the project it was given; otherwise failure holds the reason,
        // which is shown with the failed assertion.
        ASSERT_EQ(bidfile::ImportBidFile(*m_db, file, owner, project, {}, prompter, &failure), project)
            << failure.toStdString();
    }

    qint64 add(const QString& name, const samples::BidDescription& bid)
    {
        const qint64 bidder = registration::RegisterBidder(*m_db, name);
        m_db->execute(QStringLiteral("UPDATE TBR SET FBLX=0 WHERE TBRID=?1"), {bidder});
        // Registration has created the bidder's project row, and its XMID is where the bid is
        // imported.
        const qint64 project =
            m_db->scalar(QStringLiteral("SELECT XMID FROM GCMS WHERE TBRID=?1"), {bidder}).toLongLong();
        import(bid, bidder, project);
        // The structure is matched by name before the items are matched, so the analysis reads
        // bids that are already tied to the control.
        matching::MatchStructureByName(*m_db, m_context.control, bidder, project);
        matching::MatchItems(*m_db, m_context.control, bidder);
        return bidder;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<store::Database> m_db;
    review::ReviewContext m_context;
};

const PairSimilarity& PairOf(const analysis::SimilarityAnalysis& analysis, qint64 x, qint64 y)
{
    // Pairs hold the smaller id as a, so the lookup takes min and max and works for x and y in
    // either order.
    for (const PairSimilarity& pair : analysis.pairs)
        if (pair.a == std::min(x, y) && pair.b == std::max(x, y))
            return pair;
    // A missing pair throws, which fails the calling test with this message.
    throw std::runtime_error("no such pair");
}

QList<PairEvidence> OfKind(const QList<PairEvidence>& evidence, EvidenceKind kind)
{
    QList<PairEvidence> rows;
    for (const PairEvidence& row : evidence)
        if (row.kind == kind)
            rows.append(row);
    return rows;
}

TEST(BidSimilarity, RanksTheCopiedBidFirstWithAClearMargin)
{
    SimilarityProject p;
    const analysis::SimilarityAnalysis analysis = analysis::AnalyseSimilarity(p.db(), p.context());
    // Four bids give 4 x 3 / 2 = 6 pairs.
    ASSERT_EQ(analysis.pairs.size(), 6);
    const PairSimilarity& first = analysis.pairs.first();
    EXPECT_EQ(first.a, p.ids.original);
    EXPECT_EQ(first.b, p.ids.copy);
    EXPECT_GT(first.score, 0.7);
    EXPECT_GT(first.score - analysis.pairs.at(1).score, 0.5);
    // Of the copy's 48 control items, 45 keep the original's unit price, so the share lies above
    // 0.9 but below 1.
    EXPECT_GT(first.identicalPriceShare, 0.9);
    EXPECT_LT(first.identicalPriceShare, 1.0) << "three prices were changed";
    EXPECT_GT(*first.ratioCorrelation, 0.9);
    // The one shared error is the slip and the one shared extra is B001. The compiler and legal
    // representative were changed, so only the compile time matches.
    EXPECT_EQ(first.identicalErrors, 1);
    EXPECT_EQ(first.identicalExtraItems, 1);
    EXPECT_EQ(first.headerMatches, QStringList{QStringLiteral("编制时间")});
}

TEST(BidSimilarity, ScoresTwoHonestBidsLow)
{
    SimilarityProject p;
    const PairSimilarity& honest =
        PairOf(analysis::AnalyseSimilarity(p.db(), p.context()), p.ids.honestA, p.ids.honestB);
    // Neither honest bid carries the slip or B001, so every shared count must be 0.
    EXPECT_LT(honest.score, 0.1);
    EXPECT_EQ(honest.identicalPriceShare, 0);
    EXPECT_EQ(honest.identicalErrors, 0);
    EXPECT_EQ(honest.identicalExtraItems + honest.identicalMissingItems + honest.identicalChanges, 0);
    EXPECT_TRUE(honest.headerMatches.isEmpty());
}

TEST(BidSimilarity, ShowsTheItemsBehindEachSignalOfThePair)
{
    SimilarityProject p;
    // The evidence is loaded with the copy named first, yet its rows still give the original as a.
    const QList<PairEvidence> evidence =
        analysis::LoadPairEvidence(p.db(), p.context(), p.ids.copy, p.ids.original);
    const analysis::SimilarityAnalysis analysis = analysis::AnalyseSimilarity(p.db(), p.context());
    const PairSimilarity& pair = PairOf(analysis, p.ids.original, p.ids.copy);
    // The screen takes the evidence from the bids the analysis read: the same rows.
    const QList<PairEvidence> kept = analysis::PairEvidenceOf(analysis, p.ids.original, p.ids.copy);
    // Rows must agree in count and in order, field by field.
    ASSERT_EQ(kept.size(), evidence.size());
    for (qsizetype i = 0; i < kept.size(); ++i)
        EXPECT_EQ(std::tuple(kept[i].kind, kept[i].controlKey, kept[i].code, kept[i].valueA, kept[i].valueB),
                  std::tuple(evidence[i].kind, evidence[i].controlKey, evidence[i].code, evidence[i].valueA,
                             evidence[i].valueB));
    const QList<PairEvidence> prices = OfKind(evidence, EvidenceKind::IdenticalPrice);
    // More than 40 rows: the prices the copy left alone.
    EXPECT_GT(prices.size(), 40);
    EXPECT_EQ(prices.first().valueA, prices.first().valueB);
    EXPECT_EQ(prices.first().a, p.ids.original);

    const QList<PairEvidence> errors = OfKind(evidence, EvidenceKind::IdenticalError);
    ASSERT_EQ(errors.size(), pair.identicalErrors);
    EXPECT_TRUE(errors.first().valueA.contains(QStringLiteral("应为")))
        << errors.first().valueA.toStdString();
    // The error row points at a control item, so its key is positive.
    EXPECT_GT(errors.first().controlKey, 0);

    const QList<PairEvidence> extras = OfKind(evidence, EvidenceKind::IdenticalExtra);
    ASSERT_EQ(extras.size(), 1);
    EXPECT_EQ(extras.first().code, QStringLiteral("B001"));
    // The extra item's value is its unit price with two decimals, so 1234.5 appears as 1234.50.
    EXPECT_EQ(extras.first().valueA, QStringLiteral("1234.50"));

    const QList<PairEvidence> header = OfKind(evidence, EvidenceKind::Header);
    ASSERT_EQ(header.size(), 1);
    EXPECT_EQ(header.first().name, QStringLiteral("编制时间"));
    // The header row carries the date set on the original and copied with it.
    EXPECT_EQ(header.first().valueA, QStringLiteral("2024-06-01 10:11:12"));
}

TEST(BidSimilarity, WritesThePairsAndTheEvidenceToAWorkbook)
{
    SimilarityProject p;
    const analysis::SimilarityAnalysis analysis = analysis::AnalyseSimilarity(p.db(), p.context());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("雷同性分析.xlsx"));
    analysis::WriteSimilarityXlsx(
        analysis, analysis::LoadPairEvidence(p.db(), p.context(), p.ids.original, p.ids.copy), path);
    EXPECT_GT(QFileInfo(path).size(), 4000);
    // A path in a folder that does not exist makes the writer throw EngineError, even with no
    // evidence rows.
    EXPECT_THROW(
        analysis::WriteSimilarityXlsx(analysis, {}, dir.filePath(QStringLiteral("no/such/dir/x.xlsx"))),
        core::EngineError);
}

} // namespace
