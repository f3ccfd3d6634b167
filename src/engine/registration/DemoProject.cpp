#include "registration/DemoProject.h"

#include "registration/BidderRegistration.h"
#include "registration/ControlProject.h"
#include "samples/BidFileBuilder.h"
#include "samples/BidFileWriter.h"
#include "store/Database.h"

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
    std::function<void(BidDescription&)> edit;
    int copyOf = -1; // a near copy of that bid (index in DemoBids), edited afterwards
};

void ChangeFeatures(BidDescription& bid)
{
    for (SingleProject& single : bid.singleProjects)
        for (UnitProject& unit : single.unitProjects)
            for (Division& division : unit.divisions)
                for (qsizetype i = 1; i < division.items.size(); i += 4)
                    division.items[i].features += QStringLiteral("//3.其他:按投标人施工方案");
}

// One item priced below zero, as a typing slip in a pricing tool would leave it.
void NegateOnePrice(BidDescription& bid)
{
    PricedItem& item = bid.singleProjects[0].unitProjects[0].divisions[0].items[2];
    item.unitPrice = -item.unitPrice;
}

void LowerFeeRates(BidDescription& bid)
{
    for (SingleProject& single : bid.singleProjects)
        for (UnitProject& unit : single.unitProjects) {
            for (FeeRow& fee : unit.statutoryFees)
                if (fee.name == QStringLiteral("社会保险费"))
                    fee.rate = 1.6;
            for (MeasureGroup& group : unit.measureGroups)
                for (RateMeasure& measure : group.rateMeasures)
                    if (measure.name == QStringLiteral("安全文明施工费"))
                        measure.rate = 2.8;
        }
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
    QList<PricedItem>& items = bid.singleProjects[0].unitProjects[0].divisions[0].items;
    for (qsizetype i = 0; i < items.size() && i < 3; ++i)
        items[i].unitPrice = RoundAmount(items[i].unitPrice * 1.02);
}

const QList<DemoBid>& DemoBids()
{
    static const QList<DemoBid> bids{
        {u"福建宏达建设工程有限公司", u"改动工程量与项目特征", 0.93,
         [](BidderDeviation& d) { d.changedQuantityEvery = 5; }, ChangeFeatures},
        {u"闽江建工集团有限公司", u"个别清单报价为负数", 0.95, {}, NegateOnePrice},
        {u"海峡城建有限公司",
         u"漏项与增项",
         0.94,
         [](BidderDeviation& d) {
             d.droppedItemEvery = 6;
             d.addedItemsPerDivision = 1;
         },
         {}},
        {u"榕城建筑工程有限公司",
         u"抄袭东南建设的报价（仅个别单价不同），规费与安全文明施工费费率偏低",
         0.96,
         {},
         [](BidDescription& bid) {
             RepriceFewItems(bid);
             LowerFeeRates(bid);
         },
         4},
        {u"东南建设集团有限公司",
         u"报价合理，一项清单合价计算有误，另有一项补充清单",
         0.97,
         {},
         AddSlipAndOwnItem},
        {u"八闽工程建设有限公司", u"投标报价高于控制价", 1.08, {}, {}},
    };
    return bids;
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
        if (demo.rules)
            demo.rules(deviation);
        bids.append(BidFileBuilder::bidderCopy(control, deviation));
        if (demo.edit && demo.copyOf < 0)
            demo.edit(bids.last());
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
            demo.edit(bids[i]);
    }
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
    DemoResult result;
    const ControlProjectResult control =
        AddControlProject(db, files.controlProjectName, files.controlFile, options.import, prompter);
    if (!control.ok()) {
        result.failures.append(files.controlFile + QStringLiteral(": ") + control.failure);
        return result;
    }
    result.controlProject = control.projectId;
    for (const DemoBidder& bidder : files.bidders) {
        const qint64 id = RegisterBidder(db, bidder.name);
        result.bidders.append(id);
        const qint64 project = db.scalar(QStringLiteral("SELECT XMID FROM GCMS WHERE TBRID=?1 AND DYID=?2"),
                                         {id, control.projectId})
                                   .toLongLong();
        const BidderImportResult imported = ImportBidderFile(db, id, project, bidder.file, options, prompter);
        if (!imported.ok())
            result.failures.append(bidder.file + QStringLiteral(": ") + imported.failure);
    }
    return result;
}

} // namespace bidreview::registration
