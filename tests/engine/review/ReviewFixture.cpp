/*
 * Builds the review project the engine tests run on: a control price and three bidders, written
 * row by row into a new database in a temporary folder. Each bid is a Bid value holding items,
 * fees, other items, materials and rate-priced measures; ChangedBid and NegativeBid start from a
 * copy of ControlBid and edit it. AddBid writes one bid's structure and rows, and AddBidder then
 * links the bidder to the control, first by structure matching and then by item matching. The
 * control must be written first, because every bidder's project row points at the control's
 * project and matching reads the control's rows. ReviewFixture owns the database and offers
 * lookups by key, by name and by TBR column.
 */
#include "ReviewFixture.h"

#include "matching/FeatureText.h"
#include "matching/ItemMatching.h"
#include "matching/MaterialMatching.h"
#include "matching/StructureMatching.h"
#include "store/RowWriter.h"
#include "store/Schema.h"

#include <QList>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace bidreview::reviewtest {

namespace {

// One bill or measure row of a bid. Its division name selects the division key through
// Structure::division.
struct Item
{
    QString division;
    QString code;
    QString name;
    QString unit;
    double quantity = 0;
    double price = 0;
    QString features;
};

// A fee rate in percent; AddUnitRows stores its amount as rate × 100.
struct Fee
{
    QString name;
    double rate = 0;
};

struct OtherItem
{
    QString name;
    double amount = 0;
    // Written as FBZJ; left null when the other item has no subcontracted base.
    QVariant subcontracted;
};

struct Material
{
    QString code;
    QString name;
    QString unit;
    QString kind;
    double price = 0;
    // Only takes effect for the control; AddMaterials ignores it for bidders.
    bool main = false;
};

// A rate-priced measure item (FLCS) of the division 土石方工程: base x rate % = amount.
struct RateMeasure
{
    QString name;
    double base = 0;
    double rate = 0;
};

// The control price's rate-priced measure items; 夜间施工增加费 is a competitive fee.
QList<RateMeasure> ControlRateMeasures()
{
    // Amounts are base × rate %: 200, 150 and 50.
    return {{u"文明施工费"_s, 10000, 2}, {u"临时设施费"_s, 10000, 1.5}, {u"夜间施工增加费"_s, 10000, 0.5}};
}

struct Bid
{
    QList<Item> billItems;
    QList<Item> measureItems;
    QList<Fee> fees;
    double taxRate = 9;
    QList<OtherItem> otherItems;
    QList<Material> materials;
    QList<RateMeasure> rateMeasures = ControlRateMeasures();
};

const QString kEarthworks = u"土石方工程"_s;
const QString kMasonry = u"砌筑工程"_s;

Bid ControlBid()
{
    // ChangedBid and NegativeBid edit items and materials by position, so reordering these lists
    // changes what those variants alter.
    return {{{kEarthworks, u"010101001001"_s, u"平整场地"_s, u"m2"_s, 100, 5, u"1.土壤类别:三类土"_s},
             {kEarthworks, u"010101002001"_s, u"挖一般土方"_s, u"m3"_s, 50, 20, u"1.挖土深度:2m"_s},
             {kEarthworks, QString(), u"其他说明"_s, QString(), 1, 0, QString()},
             {kMasonry, u"010401001001"_s, u"砖基础"_s, u"m3"_s, 10, 300, u"1.砖品种:页岩砖"_s}},
            {{kEarthworks, u"011701001001"_s, u"综合脚手架"_s, u"m2"_s, 100, 10, QString()},
             {kEarthworks, u"011703001001"_s, u"垂直运输"_s, u"天"_s, 30, 100, QString()}},
            {{u"社会保险费"_s, 3}, {u"住房公积金"_s, 1}},
            9,
            {{u"暂列金额"_s, 10000, QVariant()}, {u"总承包服务费"_s, 200, 10000.0}},
            {{u"040101001"_s, u"普通硅酸盐水泥"_s, u"t"_s, u"B"_s, 16.4, true},
             {u"040301001"_s, u"中砂"_s, u"m3"_s, u"B"_s, 100, true},
             {u"000100001"_s, u"综合工日"_s, u"工日"_s, u"A"_s, 120, false},
             {u"99000001"_s, u"塔式起重机"_s, u"台班"_s, u"E"_s, 1000, true},
             {u"010101001"_s, u"热轧带肋钢筋"_s, u"t"_s, u"B"_s, 0, true}}};
}

Bid ChangedBid()
{
    Bid bid = ControlBid();
    bid.billItems[0].quantity = 120;
    bid.billItems[1].features = u"1.挖土深度:3m"_s;
    // Removing index 3 before index 2 keeps 其他说明 at index 2 for the second removal.
    bid.billItems.removeAt(3); // 砖基础
    bid.billItems.removeAt(2); // 其他说明
    bid.billItems.append({kEarthworks, u"010101003001"_s, u"挖沟槽土方"_s, u"m3"_s, 20, 30, QString()});
    bid.measureItems[1].name = u"垂直运输费"_s;
    bid.otherItems.clear();
    bid.materials[0].price = 13.94; // exactly 15 % below
    bid.materials[1].price = 85.01; // just short of 15 %
    bid.materials[4].price = 3000;  // the control price is 0: no drop
    // This runs after the edit of index 4, because removing 塔式起重机 moves 热轧带肋钢筋 down to index 3.
    bid.materials.removeAt(3);      // no tower crane
    // Replaces all three control rate measures: 文明施工费 loses its "费" and 临时设施费 is dropped.
    bid.rateMeasures = {{u"文明施工"_s, 10000, 2}, {u"夜间施工增加费"_s, 10000, 0.5}};
    return bid;
}

Bid NegativeBid()
{
    Bid bid = ControlBid();
    // Index 1 of the bill items is 挖一般土方; index 0 of the measure items is 综合脚手架.
    bid.billItems[1].price = -20;
    bid.measureItems[0].price = -10;
    bid.fees = {{u"社会保险费"_s, 2.5}, {u"工程排污费"_s, 0.1}};
    bid.taxRate = 3;
    bid.otherItems = {{u"暂列金额"_s, 8000, QVariant()},
                      {u"计日工"_s, 500, QVariant()},
                      {u"总承包服务费"_s, 300, QVariant()}};
    bid.materials[2].price = 50;  // labour is no main material
    bid.materials[3].price = 800; // 20 % below, linked by key: the code starts with 99
    // A second 中砂, 20 % below.
    bid.materials.append({u"040301001"_s, u"中砂"_s, u"m3"_s, u"B"_s, 80, false});
    // 文明施工费 at 1.8 % gives 180; 夜间施工增加费 at 0.4 % gives 40.
    bid.rateMeasures[0].rate = 1.8;
    bid.rateMeasures[2].rate = 0.4;
    return bid;
}

// The keys of one bid's structure.
struct Structure
{
    qint64 project = 0;
    qint64 single = 0;
    qint64 unit = 0;
    qint64 earthworks = 0;
    qint64 masonry = 0;

    // Any name other than 砌筑工程 maps to 土石方工程, including an empty name.
    qint64 division(const QString& name) const { return name == kMasonry ? masonry : earthworks; }
};

// IsYSZJ is 1 only for the control. Every owner starts with the same GCZJ of 100000, which tests
// overwrite when they need a deviation.
qint64 AddOwner(store::Database& db, bool control, const QString& name)
{
    return store::RowWriter(db, u"TBR"_s)
        .set(u"IsYSZJ"_s, control ? 1 : 0)
        .set(u"TBR"_s, name)
        .set(u"TBDW"_s, name)
        .set(u"FBLX"_s, 0)
        .set(u"GCZJ"_s, 100000.0)
        .insert();
}

qint64 AddDivision(store::Database& db, qint64 owner, const Structure& s, const QString& name)
{
    return store::RowWriter(db, u"FB"_s)
        .set(u"DWGCID"_s, s.unit)
        .set(u"DXGCID"_s, s.single)
        .set(u"TBRID"_s, owner)
        .set(u"FBMC"_s, name)
        .insert();
}

// Writes the chain of project, single project, unit project and two divisions, each row pointing
// at its parent's key. DYID links the project to the control's project; for the control itself,
// controlProject is 0.
Structure AddStructure(store::Database& db, qint64 owner, qint64 controlProject)
{
    Structure s;
    s.project = store::RowWriter(db, u"GCMS"_s)
                    .set(u"TBRID"_s, owner)
                    .set(u"DYID"_s, controlProject)
                    .set(u"XMMC"_s, u"示例"_s)
                    .insert();
    s.single = store::RowWriter(db, u"GCXM"_s)
                   .set(u"XMID"_s, s.project)
                   .set(u"TBRID"_s, owner)
                   .set(u"XMMC"_s, u"综合楼"_s)
                   .insert();
    s.unit = store::RowWriter(db, u"DWGC"_s)
                 .set(u"DXGCID"_s, s.single)
                 .set(u"TBRID"_s, owner)
                 .set(u"DWGCMC"_s, u"建筑工程"_s)
                 .insert();
    s.earthworks = AddDivision(db, owner, s, kEarthworks);
    s.masonry = AddDivision(db, owner, s, kMasonry);
    return s;
}

// HJ is stored as quantity × price, e.g. 100 × 5 = 500 for 平整场地. Only FBFX rows get XMTZ1, the
// normalised features.
void AddItem(store::Database& db, const QString& table, qint64 owner, const Structure& s, const Item& item)
{
    store::RowWriter row(db, table);
    row.set(u"FBID"_s, s.division(item.division))
        .set(u"DWGCID"_s, s.unit)
        .set(u"DXGCID"_s, s.single)
        .set(u"TBRID"_s, owner)
        .set(u"XMBM"_s, item.code)
        .set(u"XMMC"_s, item.name)
        .set(u"JLDW"_s, item.unit)
        .set(u"GCSL"_s, item.quantity)
        .set(u"ZHDJ"_s, item.price)
        .set(u"HJ"_s, item.quantity * item.price)
        .set(u"XMTZ"_s, item.features);
    if (table == u"FBFX"_s)
        row.set(u"XMTZ1"_s, matching::NormaliseFeatureText(item.features, {}));
    row.insert();
}

// Writes the fees into GF (rate 3 gives an amount of 300), one tax row into DWGCF, and the other
// items into QTXM with LX 0.
void AddUnitRows(store::Database& db, qint64 owner, const Structure& s, const Bid& bid)
{
    for (const Fee& fee : bid.fees)
        store::RowWriter(db, u"GF"_s)
            .set(u"DWGCID"_s, s.unit)
            .set(u"DXGCID"_s, s.single)
            .set(u"TBRID"_s, owner)
            .set(u"XMMC"_s, fee.name)
            .set(u"FL"_s, fee.rate)
            .set(u"JE"_s, fee.rate * 100)
            .insert();
    store::RowWriter(db, u"DWGCF"_s)
        .set(u"DWGCID"_s, s.unit)
        .set(u"DXGCID"_s, s.single)
        .set(u"TBRID"_s, owner)
        .set(u"XMMC"_s, u"税金"_s)
        .set(u"FL"_s, bid.taxRate)
        .insert();
    for (const OtherItem& other : bid.otherItems)
        store::RowWriter(db, u"QTXM"_s)
            .set(u"DWGCID"_s, s.unit)
            .set(u"DXGCID"_s, s.single)
            .set(u"TBRID"_s, owner)
            .set(u"XMMC"_s, other.name)
            .set(u"JE"_s, other.amount)
            .set(u"LX"_s, 0)
            .set(u"FBZJ"_s, other.subcontracted)
            .insert();
}

// Main materials are marked on the control price only, as the committee marks them.
void AddMaterials(store::Database& db, qint64 owner, const Structure& s, const Bid& bid, bool control)
{
    // Every material row has quantity 10. BZ holds the normalised name plus unit, and iszyxm is 1
    // only for a main material of the control.
    for (const Material& m : bid.materials)
        store::RowWriter(db, u"YSJG"_s)
            .set(u"DWGCID"_s, s.unit)
            .set(u"DXGCID"_s, s.single)
            .set(u"TBRID"_s, owner)
            .set(u"BH"_s, m.code)
            .set(u"MC"_s, m.name)
            .set(u"GG"_s, QString())
            .set(u"DW"_s, m.unit)
            .set(u"SL"_s, 10.0)
            .set(u"DJ"_s, m.price)
            .set(u"CLBZ"_s, m.kind)
            .set(u"BZ"_s, matching::NormaliseMaterialText(m.name + m.unit))
            .set(u"iszyxm"_s, m.main && control ? 1 : 0)
            .insert();
}

// Every rate measure hangs under 土石方工程, with JE = base × rate / 100.
void AddRateMeasures(store::Database& db, qint64 owner, const Structure& s, const Bid& bid)
{
    for (const RateMeasure& measure : bid.rateMeasures)
        store::RowWriter(db, u"FLCS"_s)
            .set(u"FBID"_s, s.earthworks)
            .set(u"DWGCID"_s, s.unit)
            .set(u"DXGCID"_s, s.single)
            .set(u"TBRID"_s, owner)
            .set(u"XMMC"_s, measure.name)
            .set(u"JSS"_s, u"分部分项工程费"_s)
            .set(u"JS"_s, measure.base)
            .set(u"FL"_s, measure.rate)
            .set(u"JE"_s, measure.base * measure.rate / 100)
            .insert();
}

// The committee's main items: a bill item and a measure item of the control price.
void MarkMainItems(store::Database& db, qint64 control)
{
    db.execute(u"UPDATE FBFX SET iszyxm=1 WHERE TBRID=?1 AND XMMC=?2"_s, {control, u"挖一般土方"_s});
    db.execute(u"UPDATE DECS SET iszyxm=1 WHERE TBRID=?1 AND XMMC=?2"_s, {control, u"综合脚手架"_s});
}

Structure AddBid(store::Database& db, qint64 owner, qint64 controlProject, const Bid& bid)
{
    const Structure s = AddStructure(db, owner, controlProject);
    for (const Item& item : bid.billItems)
        AddItem(db, u"FBFX"_s, owner, s, item);
    for (const Item& item : bid.measureItems)
        AddItem(db, u"DECS"_s, owner, s, item);
    AddUnitRows(db, owner, s, bid);
    // controlProject is 0 only for the control, so only the control's materials can be marked
    // main.
    AddMaterials(db, owner, s, bid, controlProject == 0);
    AddRateMeasures(db, owner, s, bid);
    return s;
}

qint64 AddBidder(store::Database& db, qint64 control, qint64 controlProject, const QString& name,
                 const Bid& bid)
{
    const qint64 bidder = AddOwner(db, false, name);
    const Structure s = AddBid(db, bidder, controlProject, bid);
    // Runs only after all of the bidder's rows exist; the structure is linked from the bidder's
    // project before its items are matched.
    matching::MatchStructureByName(db, control, bidder, s.project);
    matching::MatchItems(db, control, bidder);
    return bidder;
}

} // namespace

ReviewProject FillReviewProject(store::Database& db)
{
    ReviewProject ids;
    ids.control = AddOwner(db, true, u"预算造价"_s);
    // The control is added with controlProject 0, and its project key is then handed to every
    // bidder.
    const qint64 controlProject = AddBid(db, ids.control, 0, ControlBid()).project;
    // Done after the control's rows are written and before any bidder is matched.
    MarkMainItems(db, ids.control);
    // Bidders are registered in the order clean, changed, negative, which is the order report 4
    // lists them in.
    ids.clean = AddBidder(db, ids.control, controlProject, u"投标人甲"_s, ControlBid());
    ids.changed = AddBidder(db, ids.control, controlProject, u"投标人乙"_s, ChangedBid());
    ids.negative = AddBidder(db, ids.control, controlProject, u"投标人丙"_s, NegativeBid());
    return ids;
}

ReviewFixture::ReviewFixture()
{
    // If the temporary folder cannot be created, construction throws instead of writing anywhere
    // else.
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    // m_dir is declared before m_db, so the database is destroyed before the folder and its file
    // are removed.
    m_db = std::make_unique<store::Database>(m_dir.filePath(u"review.mdb"_s), store::Database::Mode::Create);
    store::CreateProjectSchema(*m_db);
    // Schema first, then rows: FillReviewProject expects empty tables.
    m_ids = FillReviewProject(*m_db);
}

review::ReviewContext ReviewFixture::context() const
{
    // Only the control key is set; every other setting keeps ReviewContext's defaults.
    review::ReviewContext context;
    context.control = m_ids.control;
    return context;
}

qint64 ReviewFixture::key(const QString& table, qint64 owner, const QString& name)
{
    // The primary key column of each table; FLCS shares the column name CSID with DECS.
    static const QHash<QString, QString> keys{
        {u"FBFX"_s, u"QDID"_s}, {u"DECS"_s, u"CSID"_s}, {u"GF"_s, u"GFID"_s},   {u"QTXM"_s, u"QTID"_s},
        {u"DWGCF"_s, u"ID"_s},  {u"FB"_s, u"FBID"_s},   {u"YSJG"_s, u"CLID"_s}, {u"FLCS"_s, u"CSID"_s}};
    // FB is searched by FBMC and YSJG by MC; every other table by XMMC.
    const QString nameColumn = table == u"FB"_s ? u"FBMC"_s : table == u"YSJG"_s ? u"MC"_s : u"XMMC"_s;
    // scalar yields the first matching row. With no match, the null result converts to 0 through
    // toLongLong.
    return m_db
        ->scalar(u"SELECT %1 FROM %2 WHERE TBRID=?1 AND %3=?2"_s.arg(keys.value(table), table, nameColumn),
                 {owner, name})
        .toLongLong();
}

QVariant ReviewFixture::tbr(qint64 bidder, const QString& column)
{
    return value(u"TBR"_s, u"TBRID"_s, bidder, column);
}

QVariant ReviewFixture::value(const QString& table, const QString& keyColumn, qint64 key,
                              const QString& column)
{
    // Column, table and key column are spliced into the SQL text; only the key is bound as a
    // parameter.
    return m_db->scalar(u"SELECT %1 FROM %2 WHERE %3=?1"_s.arg(column, table, keyColumn), {key});
}

} // namespace bidreview::reviewtest
