/*
 * Generates sample bid descriptions from a fixed catalogue of works and materials, with one seeded
 * QRandomGenerator per call. controlPrice walks the shape's single projects, unit projects,
 * divisions and items, drawing their quantities and unit prices. bidderCopy copies a control price
 * and changes its prices item by item, using a generator seeded from the deviation. Draws happen
 * in a fixed walk order, so the same seed gives the same values, but adding, removing or
 * reordering a draw shifts every value drawn after it. Both paths end each unit project with
 * RebaseUnitProject so rate bases match the totals.
 */
#include "samples/BidFileBuilder.h"

#include <QRandomGenerator>
#include <QStringList>
#include <array>

namespace bidreview::samples {

namespace {

// One catalogue entry; MakeItem picks an entry by index and copies its four texts into a bill
// item.
struct Work
{
    const char16_t* name;
    const char16_t* unit;
    const char16_t* features;
    const char16_t* content;
};

// A small catalogue of building works to Draw items from.
constexpr std::array<Work, 10> kWorks{{
    {u"平整场地", u"m2", u"1.土壤类别:三类土//2.弃土运距:1km", u"土方挖填、场地找平"},
    {u"挖沟槽土方", u"m3", u"1.土壤类别:三类土//2.挖土深度:2m以内", u"排地表水、土方开挖、运输"},
    {u"回填方", u"m3", u"1.密实度要求:0.94//2.填方材料:素土", u"运输、回填、压实"},
    {u"现浇混凝土独立基础", u"m3", u"1.混凝土种类:商品混凝土//2.混凝土强度等级:C30",
     u"模板安拆、混凝土浇筑、养护"},
    {u"矩形柱", u"m3", u"1.混凝土种类:商品混凝土//2.混凝土强度等级:C35", u"模板安拆、混凝土浇筑、养护"},
    {u"有梁板", u"m3", u"（1）混凝土强度等级：C30//（2）板厚：120mm", u"模板安拆、混凝土浇筑、养护"},
    {u"现浇构件钢筋", u"t", u"1.钢筋种类、规格:HRB400 Φ12以上", u"钢筋制作、运输、安装"},
    {u"砌块墙", u"m3", u"1.砌块品种:蒸压加气混凝土砌块//2.墙体厚度:200mm", u"砂浆制作、砌砖、勾缝"},
    {u"屋面卷材防水", u"m2", u"1.卷材品种:SBS改性沥青防水卷材//2.防水层数:一层", u"基层处理、铺贴卷材"},
    {u"墙面一般抹灰", u"m2", u"1.墙体类型:砌块墙//2.底层厚度、砂浆配合比:15mm 1:3水泥砂浆",
     u"基层清理、抹灰找平"},
}};

// A price-list row template; MakeResource copies its kind and price, while MakeQuota copies only
// the texts.
struct Material
{
    const char16_t* name;
    const char16_t* specification;
    const char16_t* unit;
    Resource::Kind kind;
    double price;
};

// MakeQuota reaches these rows by (work + r x 5) mod 12, and MakeResource cycles through them by
// index mod 12, so indexes 12 and up repeat a row as a variant.
constexpr std::array<Material, 12> kMaterials{{
    {u"综合工日", u"", u"工日", Resource::Kind::Labour, 120},
    {u"普通硅酸盐水泥", u"P.O 42.5", u"t", Resource::Kind::Material, 480},
    {u"中砂", u"", u"m3", Resource::Kind::Material, 160},
    {u"碎石", u"5～40", u"m3", Resource::Kind::Material, 140},
    {u"预拌混凝土", u"C30", u"m3", Resource::Kind::Material, 520},
    {u"热轧带肋钢筋", u"HRB400 Φ12", u"t", Resource::Kind::Material, 4300},
    {u"蒸压加气混凝土砌块", u"600×200×240", u"m3", Resource::Kind::Material, 280},
    {u"SBS改性沥青防水卷材", u"3mm", u"㎡", Resource::Kind::Material, 32},
    {u"水", u"", u"m3", Resource::Kind::Material, 5.6},
    {u"电", u"", u"kW·h", Resource::Kind::Machinery, 0.9},
    {u"履带式挖掘机", u"1m3", u"台班", Resource::Kind::Machinery, 1350},
    {u"塔式起重机", u"600kN·m", u"台班", Resource::Kind::Machinery, 980},
}};

QString Text(const char16_t* utf16)
{
    return QString::fromUtf16(utf16);
}

// Uniform value in [from, to): generateDouble yields [0, 1), so `to` itself never comes back. Each
// call advances the generator by one draw.
double Draw(QRandomGenerator& random, double from, double to)
{
    return from + random.generateDouble() * (to - from);
}

// Pads 1000000 + index x 37 to nine digits and keeps the last nine characters, so the prefixed "0"
// falls away. Index 2 gives 1000074, padded "001000074", prefixed "0001000074", returned
// "001000074". Indexes below 12 therefore give a quota resource and a price-list row of the same
// material the same code.
QString MaterialCode(int index)
{
    return QStringLiteral("0%1").arg(1000000 + index * 37, 9, 10, QLatin1Char('0')).right(9);
}

QuotaEntry MakeQuota(QRandomGenerator& random, const ControlPriceShape& shape, int work, int serial)
{
    QuotaEntry quota;
    quota.code = QStringLiteral("A%1-%2").arg(work + 1).arg(serial);
    quota.name = Text(kWorks[size_t(work)].name);
    quota.unit = Text(kWorks[size_t(work)].unit);
    quota.quantity = 1;
    // Each quota lists resourcesPerQuota materials stepped five rows apart; for work 2 and three
    // resources these are rows 2, 7 and 0 (12 mod 12). Per-unit use is drawn in [0.05, 2) and
    // rounded at a thousand times scale, which keeps five decimals: 1.234567 becomes 1234.57, then
    // 1.23457.
    for (int r = 0; r < shape.resourcesPerQuota; ++r) {
        const int m = (work + r * 5) % int(kMaterials.size());
        const Material& material = kMaterials[size_t(m)];
        quota.resources.append({MaterialCode(m), Text(material.name), Text(material.specification),
                                Text(material.unit), RoundAmount(Draw(random, 0.05, 2.0) * 1000) / 1000});
    }
    return quota;
}

PricedItem MakeItem(QRandomGenerator& random, const ControlPriceShape& shape, int division, int index)
{
    // Division 1, index 2 picks work 5 and gives code 010506010003 (0105, then 06, 01 and 0003).
    // MakeUnitProject passes single x 1000 + unit x 100 + division, so only the division reaches
    // the code's middle digits and the work choice. Unit projects of one shape therefore repeat
    // codes at the same position.
    const int work = (division * 3 + index) % int(kWorks.size());
    const Work& w = kWorks[size_t(work)];
    PricedItem item;
    item.code = QStringLiteral("0105%1%2%3")
                    .arg(work + 1, 2, 10, QLatin1Char('0'))
                    .arg(division % 100, 2, 10, QLatin1Char('0'))
                    .arg(index + 1, 4, 10, QLatin1Char('0'));
    item.name = Text(w.name);
    item.unit = Text(w.unit);
    item.features = Text(w.features);
    item.workContent = Text(w.content);
    item.rule = QStringLiteral("按设计图示尺寸以体积计算");
    // Two draws per item, quantity in [5, 800) and then unit price in [20, 900), each rounded to
    // cents, followed by the quotas' draws.
    item.quantity = RoundAmount(Draw(random, 5, 800));
    item.unitPrice = RoundAmount(Draw(random, 20, 900));
    for (int q = 0; q < shape.quotasPerItem; ++q)
        item.quotas.append(MakeQuota(random, shape, work, q + 1));
    return item;
}

Resource MakeResource(int index)
{
    // No draws here: the price list depends on the index alone. Index 14 takes row 2 (中砂) as
    // variant 1, giving specification suffix " 型1", price 160 x 1.01 = 161.6 and quantity 100 + 14
    // x 7 = 198.
    const Material& material = kMaterials[size_t(index) % kMaterials.size()];
    const int variant = index / int(kMaterials.size());
    Resource resource;
    resource.code = MaterialCode(index);
    resource.name = Text(material.name);
    resource.specification = Text(material.specification);
    if (variant > 0)
        resource.specification += QStringLiteral(" 型%1").arg(variant);
    resource.unit = Text(material.unit);
    resource.kind = material.kind;
    resource.quantity = 100 + index * 7;
    resource.price = RoundAmount(material.price * (1 + variant * 0.01));
    return resource;
}

QList<MeasureGroup> MakeMeasureGroups(QRandomGenerator& random, const ControlPriceShape& shape,
                                      const UnitProject& unit)
{
    QList<MeasureGroup> groups;
    // A group named like a division belongs to that division.
    if (!unit.divisions.isEmpty()) {
        MeasureGroup own;
        own.name = unit.divisions.first().name;
        // The scaffold starts as a drawn item for work 0 and keeps that item's quotas, random
        // quantity and random unit price; only its texts are replaced.
        PricedItem scaffold = MakeItem(random, shape, 0, 0);
        scaffold.code = QStringLiteral("011701001001");
        scaffold.name = QStringLiteral("综合脚手架");
        scaffold.unit = QStringLiteral("m2");
        scaffold.features = QStringLiteral("1.建筑结构形式:框架//2.檐口高度:20m以内");
        own.items.append(scaffold);
        groups.append(own);
    }
    // The general measures stand for the whole unit project.
    MeasureGroup general;
    general.name = QStringLiteral("通用措施项目");
    const QString bills = QStringLiteral("分部分项工程费");
    // Rate measures start with base 0, and RebaseUnitProject fills in the bill total. The four
    // regional fees are fixedAmount, so once the control price fills their base they keep it
    // through a bidder copy's rebase, while the other rows follow each bill total.
    if (shape.regionalSafetyFees)
        general.rateMeasures = {{QStringLiteral("文明施工费"), bills, 0, 1.2, true},
                                {QStringLiteral("安全施工费"), bills, 0, 2.0, true},
                                {QStringLiteral("临时设施费"), bills, 0, 1.5, true},
                                {QStringLiteral("环境保护费"), bills, 0, 0.3, true},
                                {QStringLiteral("夜间施工增加费"), bills, 0, 0.5}};
    else
        general.rateMeasures = {{QStringLiteral("安全文明施工费"), bills, 0, 3.5},
                                {QStringLiteral("临时设施费"), bills, 0, 1.2},
                                {QStringLiteral("夜间施工增加费"), bills, 0, 0.5}};
    // Drawn like the scaffold, but its quantity is then forced to 1, so the item is priced at its
    // drawn unit price alone.
    PricedItem machinery = MakeItem(random, shape, 0, 1);
    machinery.code = QStringLiteral("011705001001");
    machinery.name = QStringLiteral("大型机械设备进出场及安拆");
    machinery.unit = QStringLiteral("台次");
    machinery.features = QStringLiteral("1.机械设备名称:塔式起重机");
    machinery.quantity = 1;
    general.items.append(machinery);
    groups.append(general);
    return groups;
}

UnitProject MakeUnitProject(QRandomGenerator& random, const ControlPriceShape& shape, int single, int unit)
{
    static const char16_t* const names[] = {u"建筑工程", u"装饰装修工程", u"给排水工程", u"电气工程"};
    UnitProject project;
    // Unit projects after the fourth reuse the names with a counter: unit 4 is 建筑工程2 and unit 5 is
    // 装饰装修工程2. The specialty never carries the counter.
    project.name = Text(names[unit % 4]) + (unit >= 4 ? QString::number(unit / 4 + 1) : QString());
    project.specialty = Text(names[unit % 4]);
    for (int d = 0; d < shape.divisionsPerUnit; ++d) {
        Division division;
        division.name = QStringLiteral("第%1分部").arg(d + 1);
        for (int i = 0; i < shape.itemsPerDivision; ++i)
            division.items.append(MakeItem(random, shape, single * 1000 + unit * 100 + d, i));
        project.divisions.append(division);
    }
    // Built after the divisions because the first group takes the first division's name. Other
    // items and fees follow; the statutory fees start with base 0.
    project.measureGroups = MakeMeasureGroups(random, shape, project);
    project.otherItems = {{QStringLiteral("暂列金额"), 50000, OtherItem::Part::Tenderee},
                          {QStringLiteral("专业工程暂估价"), 30000, OtherItem::Part::Tenderee},
                          {QStringLiteral("总承包服务费"), 1500, OtherItem::Part::Bidder},
                          {QStringLiteral("计日工"), 2000, OtherItem::Part::OtherFee}};
    project.statutoryFees = {
        {QStringLiteral("社会保险费"), QStringLiteral("分部分项工程费+措施项目费"), 0, 2.0},
        {QStringLiteral("住房公积金"), QStringLiteral("分部分项工程费+措施项目费"), 0, 0.5},
        {QStringLiteral("工程排污费"), QStringLiteral("分部分项工程费+措施项目费"), 0, 0.1}};
    for (int r = 0; r < shape.resourcesPerUnit; ++r)
        project.resources.append(MakeResource(r));
    // Must run last: fee bases need the bill and measure totals, and both are complete only now.
    RebaseUnitProject(project);
    return project;
}

double DeviatedPrice(QRandomGenerator& random, double price, const BidderDeviation& deviation)
{
    // Scales by priceFactor, then moves by up to ±priceSpread of that. Price 100, factor 0.95,
    // spread 0.05 and a draw of -0.4 give 100 x 0.95 x 0.98 = 93.10.
    return RoundAmount(price * deviation.priceFactor * (1 + Draw(random, -1, 1) * deviation.priceSpread));
}

bool IsEvery(int every, int n)
{
    // A rule of 0 or below never fires; a rule of 3 fires at n = 3, 6, 9 and so on.
    return every > 0 && n % every == 0;
}

Division DeviatedDivision(QRandomGenerator& random, const Division& control, const BidderDeviation& deviation)
{
    Division division;
    division.name = control.name;
    // n counts the control's items from 1, dropped ones included, so the rules pick control
    // positions. A dropped item is skipped before its price draw and uses no random number.
    // Dropping wins over the other rules at the same n.
    int n = 0;
    for (PricedItem item : control.items) {
        ++n;
        if (IsEvery(deviation.droppedItemEvery, n))
            continue;
        item.unitPrice = DeviatedPrice(random, item.unitPrice, deviation);
        if (IsEvery(deviation.changedQuantityEvery, n))
            item.quantity = RoundAmount(item.quantity * 1.1);
        // Negated after the deviation, so the item keeps its deviated size. The 10 % quantity rise
        // above is independent of this rule.
        if (IsEvery(deviation.negativePriceEvery, n))
            item.unitPrice = -item.unitPrice;
        division.items.append(item);
    }
    // Each added item copies the control's first item, quantity and quotas included, under codes
    // 补001, 补002 and so on. A division with no items gets none.
    for (int a = 0; a < deviation.addedItemsPerDivision && !control.items.isEmpty(); ++a) {
        PricedItem extra = control.items.first();
        extra.code = QStringLiteral("补%1").arg(a + 1, 3, 10, QLatin1Char('0'));
        extra.name = QStringLiteral("投标人补充项目") + QString::number(a + 1);
        extra.unitPrice = DeviatedPrice(random, extra.unitPrice, deviation);
        division.items.append(extra);
    }
    return division;
}

UnitProject DeviatedUnitProject(QRandomGenerator& random, const UnitProject& control,
                                const BidderDeviation& deviation)
{
    // Everything is copied first, then the divisions are rebuilt. Other items, fee rates and
    // measure quantities stay as the control states them.
    UnitProject unit = control;
    unit.divisions.clear();
    for (const Division& division : control.divisions)
        unit.divisions.append(DeviatedDivision(random, division, deviation));
    for (MeasureGroup& group : unit.measureGroups) {
        for (PricedItem& item : group.items)
            item.unitPrice = DeviatedPrice(random, item.unitPrice, deviation);
        // Rates are scaled by priceFactor alone, with no spread and no draw, unless keepRates
        // leaves them as they are.
        if (!deviation.keepRates)
            for (RateMeasure& measure : group.rateMeasures)
                measure.rate = RoundAmount(measure.rate * deviation.priceFactor);
    }
    // Resource prices are drawn last, in price-list order, after all measure draws.
    for (Resource& resource : unit.resources)
        resource.price = DeviatedPrice(random, resource.price, deviation);
    // Rebases to the bidder's own bill total. Fixed-amount measures whose base the control already
    // set keep that base.
    RebaseUnitProject(unit);
    return unit;
}

} // namespace

void RebaseUnitProject(UnitProject& unit)
{
    // Measure bases are updated before measureTotal is read below, so the fees rest on the new
    // measure amounts. A bill total of 1000.00, measure items of 50.00 and one 3.5 % rate measure
    // give a measure total of 85.00 and a fee base of 1085.00.
    const double bills = unit.billTotal();
    for (MeasureGroup& group : unit.measureGroups)
        for (RateMeasure& measure : group.rateMeasures)
            if (!measure.fixedAmount || measure.base == 0)
                measure.base = bills;
    const double base = RoundAmount(bills + unit.measureTotal());
    for (FeeRow& fee : unit.statutoryFees)
        fee.base = base;
}

BidDescription BidFileBuilder::controlPrice(const ControlPriceShape& shape)
{
    // One generator serves the whole control price, so adding a unit project or an item changes
    // every later draw.
    QRandomGenerator random(shape.seed);
    BidDescription bid;
    bid.projectName = shape.projectName;
    bid.compiler = QStringLiteral("招标代理有限公司");
    bid.tenderee = QStringLiteral("建设单位");
    for (int s = 0; s < shape.singleProjects; ++s) {
        SingleProject single;
        // A lone single project takes the project name; several are numbered 1号楼, 2号楼 and so on.
        single.name = shape.singleProjects == 1 ? shape.projectName : QStringLiteral("%1号楼").arg(s + 1);
        for (int u = 0; u < shape.unitProjectsPerSingle; ++u)
            single.unitProjects.append(MakeUnitProject(random, shape, s, u));
        bid.singleProjects.append(single);
    }
    return bid;
}

BidDescription BidFileBuilder::bidderCopy(const BidDescription& controlPrice,
                                          const BidderDeviation& deviation)
{
    // Seeded independently of the control price, so equal deviations give identical copies. The
    // tenderee and date stay as the control states them.
    QRandomGenerator random(deviation.seed);
    BidDescription bid = controlPrice;
    bid.compiler = deviation.bidderName;
    bid.bidderLegal = deviation.bidderName + QStringLiteral("法定代表人");
    for (SingleProject& single : bid.singleProjects)
        for (UnitProject& unit : single.unitProjects)
            unit = DeviatedUnitProject(random, unit, deviation);
    return bid;
}

} // namespace bidreview::samples
