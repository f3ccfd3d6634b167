#include "registration/DemoProject.h"

#include "core/EvaluationParameters.h"
#include "registration/BidderRegistration.h"
#include "registration/ControlProject.h"
#include "registration/MainItemMarking.h"
#include "review/score/Benchmark.h"
#include "review/score/ScoreEdits.h"
#include "review/score/Scores.h"
#include "samples/BidFileBuilder.h"
#include "samples/BidFileWriter.h"
#include "store/Database.h"
#include "store/EvaluationParameterStore.h"
#include "store/RowSet.h"
#include "store/UnitOfWork.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

namespace bidreview::registration {

using namespace samples;

namespace {

struct DemoBid
{
    const char16_t* name;
    const char16_t* deviation;
    double priceFactor;
    std::function<void(BidderDeviation&)> rules;
    std::function<void(BidDescription&, const BidDescription&)> edit; // the bid, the control price
    int copyOf = -1; // a near copy of that bid (index in DemoBids), edited afterwards
};

// The main items the demo marks on the control price: the structural works, the scaffolding and the
// two materials that make most of their cost.
const QStringList& MainBillItemNames()
{
    static const QStringList names{QStringLiteral("矩形柱"), QStringLiteral("有梁板"),
                                   QStringLiteral("现浇构件钢筋")};
    return names;
}
const QString kMainMeasureItem = QStringLiteral("综合脚手架");
const QStringList& MainMaterialNames()
{
    static const QStringList names{QStringLiteral("预拌混凝土"), QStringLiteral("热轧带肋钢筋")};
    return names;
}

// The first unit project, where the single planted faults lie.
UnitProject& FirstUnit(BidDescription& bid)
{
    return bid.singleProjects[0].unitProjects[0];
}
const UnitProject& FirstUnit(const BidDescription& bid)
{
    return bid.singleProjects[0].unitProjects[0];
}

void RebaseAll(BidDescription& bid)
{
    for (SingleProject& single : bid.singleProjects)
        for (UnitProject& unit : single.unitProjects)
            RebaseUnitProject(unit);
}

void ChangeFeatures(BidDescription& bid, const BidDescription&)
{
    for (SingleProject& single : bid.singleProjects)
        for (UnitProject& unit : single.unitProjects)
            for (Division& division : unit.divisions)
                for (qsizetype i = 1; i < division.items.size(); i += 4)
                    division.items[i].features += QStringLiteral("//3.其他:按投标人施工方案");
}

// The price list's ready-mixed concrete a quarter below the control price: beyond the 15 % allowed for
// main materials.
void DropMaterialPrice(BidDescription& bid, const BidDescription& control)
{
    QList<Resource>& resources = FirstUnit(bid).resources;
    const QList<Resource>& controlResources = FirstUnit(control).resources;
    for (qsizetype r = 0; r < resources.size() && r < controlResources.size(); ++r)
        if (resources[r].name == MainMaterialNames().first())
            resources[r].price = RoundAmount(controlResources[r].price * 0.75);
}

// One item priced below zero, as a typing slip in a pricing tool would leave it.
void NegateOnePrice(BidDescription& bid)
{
    PricedItem& item = FirstUnit(bid).divisions[0].items[2];
    item.unitPrice = -item.unitPrice;
}

// The first main bill item 18 % below the control price: beyond the 15 % allowed for main items, within
// the 20 % of the reasonableness review.
void DropMainItemPrice(BidDescription& bid, const BidDescription& control)
{
    const UnitProject& controlUnit = FirstUnit(control);
    UnitProject& unit = FirstUnit(bid);
    for (qsizetype d = 0; d < unit.divisions.size(); ++d)
        for (qsizetype i = 0; i < unit.divisions[d].items.size(); ++i) {
            PricedItem& item = unit.divisions[d].items[i];
            if (MainBillItemNames().contains(item.name)) {
                item.unitPrice = RoundAmount(controlUnit.divisions[d].items[i].unitPrice * 0.82);
                return;
            }
        }
}

// The tenderee's provisional sum changed: an other item that differs from the tender.
void ChangeProvisionalSum(BidDescription& bid)
{
    for (OtherItem& item : FirstUnit(bid).otherItems)
        if (item.name == QStringLiteral("暂列金额"))
            item.amount = 30000;
}

// Three ordinary items of the second division at 65 % of the control price: unreasonably low (the
// reasonableness review allows 20 %).
void PriceItemsTooLow(BidDescription& bid, const BidDescription& control)
{
    const Division& controlDivision = FirstUnit(control).divisions[1];
    QList<PricedItem>& items = FirstUnit(bid).divisions[1].items;
    int lowered = 0;
    for (qsizetype i = 0; i < items.size() && lowered < 3; ++i) {
        if (MainBillItemNames().contains(items[i].name) || items[i].code != controlDivision.items[i].code)
            continue;
        items[i].unitPrice = RoundAmount(controlDivision.items[i].unitPrice * 0.65);
        ++lowered;
    }
}

// 安全施工费 (non-competitive) at a lower rate, and 社会保险费 (a statutory fee) too.
void LowerRates(BidDescription& bid)
{
    UnitProject& unit = FirstUnit(bid);
    for (FeeRow& fee : unit.statutoryFees)
        if (fee.name == QStringLiteral("社会保险费"))
            fee.rate = 1.6;
    for (MeasureGroup& group : unit.measureGroups)
        for (RateMeasure& measure : group.rateMeasures)
            if (measure.name == QStringLiteral("安全施工费"))
                measure.rate = 1.6;
}

// A stated amount 100 above quantity x unit price, and an item of the bidder's own: the slips a copied
// file carries over to its copy.
void AddSlipAndOwnItem(BidDescription& bid)
{
    bid.date = QStringLiteral("2024-05-06 16:42:09");
    UnitProject& unit = bid.singleProjects[0].unitProjects[1];
    PricedItem& slip = unit.divisions[1].items[3];
    slip.statedAmount = slip.amount() + 100;
    PricedItem own = unit.divisions[0].items[0];
    own.code = QStringLiteral("B001");
    own.name = QStringLiteral("成品保护措施");
    own.unit = QStringLiteral("项");
    own.features.clear();
    own.quantity = 1;
    own.unitPrice = 3860;
    own.quotas.clear();
    unit.divisions[0].items.append(own);
}

// The copier's own touches: a few unit prices of the first unit project 2 % higher.
void RepriceFewItems(BidDescription& bid)
{
    QList<PricedItem>& items = FirstUnit(bid).divisions[0].items;
    for (qsizetype i = 0; i < items.size() && i < 3; ++i)
        items[i].unitPrice = RoundAmount(items[i].unitPrice * 1.02);
}

// One planted fault per review stage, each named in the README; 海峡 is faultless, 八闽 bids above the
// control price and is rejected at registration.
const QList<DemoBid>& DemoBids()
{
    static const QList<DemoBid> bids{
        {u"福建宏达建设工程有限公司",
         u"改动工程量与项目特征；主要材料（预拌混凝土）单价下降25%；三项清单单价不合理偏低", 0.93,
         [](BidderDeviation& d) { d.changedQuantityEvery = 5; },
         [](BidDescription& bid, const BidDescription& control) {
             ChangeFeatures(bid, control);
             DropMaterialPrice(bid, control);
             PriceItemsTooLow(bid, control);
         }},
        {u"闽江建工集团有限公司",
         u"个别清单报价为负数；主要清单项目单价下降18%；暂列金额与招标不一致",
         0.95,
         {},
         [](BidDescription& bid, const BidDescription& control) {
             NegateOnePrice(bid);
             DropMainItemPrice(bid, control);
             ChangeProvisionalSum(bid);
         }},
        {u"海峡城建有限公司", u"无问题（对照）", 0.94, {}, {}},
        {u"榕城建筑工程有限公司",
         u"抄袭东南建设的报价（仅个别单价不同）；安全施工费与社会保险费费率偏低",
         0.96,
         {},
         [](BidDescription& bid, const BidDescription&) {
             RepriceFewItems(bid);
             LowerRates(bid);
         },
         4},
        {u"东南建设集团有限公司",
         u"一项清单合价计算有误，另有一项补充清单",
         0.97,
         {},
         [](BidDescription& bid, const BidDescription&) { AddSlipAndOwnItem(bid); }},
        {u"八闽工程建设有限公司", u"投标报价高于控制价", 1.08, {}, {}},
    };
    return bids;
}

QList<qint64> KeysOf(store::Database& db, const QString& sql, const store::SqlParams& params)
{
    QList<qint64> keys;
    for (store::RowSet rows = db.query(sql, params); !rows.atEnd(); rows.next())
        keys.append(rows.value(0).toLongLong());
    return keys;
}

QString SaveBid(const BidDescription& bid, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    BidFileWriter::save(bid, path);
    return path;
}

} // namespace

DemoBidFiles WriteDemoBidFiles(const QString& baseFolder)
{
    ControlPriceShape shape;
    shape.projectName = QStringLiteral("示范教学楼工程");
    shape.singleProjects = 2;
    shape.unitProjectsPerSingle = 2;
    shape.divisionsPerUnit = 3;
    shape.itemsPerDivision = 6;
    shape.regionalSafetyFees = true;
    const BidDescription control = BidFileBuilder::controlPrice(shape);

    DemoBidFiles files;
    files.controlProjectName = shape.projectName;
    files.folders = {baseFolder, QStringLiteral("示例招标"), QStringLiteral("清单数据文件"),
                     QStringLiteral("招标")};
    const QString root = files.folders.billDataPath() + u'/';
    files.controlFile = SaveBid(control, files.folders.tendererPath() + u'/' + shape.projectName +
                                             QStringLiteral("(控制价).xml"));
    // Every bid from its own seed first, then the near copies from the bids they copy.
    QList<BidDescription> bids;
    quint32 seed = 11;
    for (const DemoBid& demo : DemoBids()) {
        BidderDeviation deviation;
        deviation.bidderName = QString::fromUtf16(demo.name);
        deviation.priceFactor = demo.priceFactor;
        deviation.priceSpread = 0.04;
        deviation.seed = seed++;
        // Rates are the tender's; only the planted ones differ.
        deviation.keepRates = true;
        if (demo.rules)
            demo.rules(deviation);
        bids.append(BidFileBuilder::bidderCopy(control, deviation));
        if (demo.edit && demo.copyOf < 0)
            demo.edit(bids.last(), control);
    }
    for (qsizetype i = 0; i < bids.size(); ++i) {
        const DemoBid& demo = DemoBids().at(i);
        if (demo.copyOf < 0)
            continue;
        const BidDescription own = bids.at(i);
        bids[i] = bids.at(demo.copyOf);
        bids[i].compiler = own.compiler;
        bids[i].bidderLegal = own.bidderLegal;
        if (demo.edit)
            demo.edit(bids[i], control);
    }
    for (BidDescription& bid : bids)
        RebaseAll(bid);
    for (qsizetype i = 0; i < bids.size(); ++i) {
        const DemoBid& demo = DemoBids().at(i);
        const QString name = QString::fromUtf16(demo.name);
        const QString path = root + name + u'/' + shape.projectName + QStringLiteral("(投标报价).xml");
        files.bidders.append({name, SaveBid(bids.at(i), path), QString::fromUtf16(demo.deviation)});
    }
    return files;
}

DemoResult FillDemoProject(store::Database& db, const DemoBidFiles& files, const BidderImportOptions& options,
                           core::Prompter& prompter)
{
    // The files carry their consumption, and the consumption pages are part of what the demo shows.
    BidderImportOptions demoOptions = options;
    demoOptions.import.importConsumption = true;
    DemoResult result;
    const ControlProjectResult control =
        AddControlProject(db, files.controlProjectName, files.controlFile, demoOptions.import, prompter);
    if (!control.ok()) {
        result.failures.append(files.controlFile + QStringLiteral(": ") + control.failure);
        return result;
    }
    result.controlProject = control.projectId;
    MarkDemoMainItems(db, control.controlId);
    for (const DemoBidder& bidder : files.bidders) {
        const qint64 id = RegisterBidder(db, bidder.name);
        result.bidders.append(id);
        const qint64 project = db.scalar(QStringLiteral("SELECT XMID FROM GCMS WHERE TBRID=?1 AND DYID=?2"),
                                         {id, control.projectId})
                                   .toLongLong();
        const BidderImportResult imported =
            ImportBidderFile(db, id, project, bidder.file, demoOptions, prompter);
        if (!imported.ok())
            result.failures.append(bidder.file + QStringLiteral(": ") + imported.failure);
    }
    return result;
}

void MarkDemoMainItems(store::Database& db, qint64 controlId)
{
    store::UnitOfWork work(db);
    MarkMainItems(
        db, MainItemTable::BillItems,
        KeysOf(db, QStringLiteral("SELECT QDID FROM FBFX WHERE TBRID=?1 AND XMMC IN (?2, ?3, ?4)"),
               {controlId, MainBillItemNames().at(0), MainBillItemNames().at(1), MainBillItemNames().at(2)}),
        true);
    MarkMainItems(db, MainItemTable::MeasureItems,
                  KeysOf(db, QStringLiteral("SELECT CSID FROM DECS WHERE TBRID=?1 AND XMMC=?2"),
                         {controlId, kMainMeasureItem}),
                  true);
    // Each material row by itself: the same material of every unit project is in the list already.
    MarkMaterials(db,
                  KeysOf(db, QStringLiteral("SELECT CLID FROM YSJG WHERE TBRID=?1 AND MC IN (?2, ?3)"),
                         {controlId, MainMaterialNames().at(0), MainMaterialNames().at(1)}),
                  true, MaterialMarkingScope::UnitProject);
    work.commit();
}

void SetUpDemoEvaluation(store::Database& db, core::EvaluationParameters& params, int method)
{
    core::EvaluationParameters changed = params;
    store::UnitOfWork work(db);
    store::SaveNamedEvaluationParameter(db, changed, QStringLiteral("评标办法"), QString::number(method));
    if (method == core::EvaluationParameters::kComprehensiveMethod) {
        // The bids in review lie a few percent below the control price: a window of 85 % to 100 % (the bid
        // above the control price stays out), a benchmark of 60 % the average and 40 % the control price
        // lowered by 5 %, and the full period and quality scores for every bidder, so the ranking orders
        // the bids by their distance to the benchmark.
        const QList<QPair<QString, QString>> benchmark{{QStringLiteral("基准价下限"), QStringLiteral("0.85")},
                                                       {QStringLiteral("基准价上限"), QStringLiteral("1")},
                                                       {QStringLiteral("基准价K值"), QStringLiteral("0.95")},
                                                       {QStringLiteral("基准价C值"), QStringLiteral("0.6")}};
        for (const auto& [name, text] : benchmark)
            store::SaveNamedEvaluationParameter(db, changed, name, text);
        review::GiveFullScores(db, changed);
        review::CheckBenchmarkWindow(db, changed);
        review::ComputeScores(db, changed);
    }
    work.commit();
    params = changed;
}

} // namespace bidreview::registration
