// The priced items of a unit project: divisions with their bill items, and the measure groups with
// their rate-priced and quantity-priced measures.
#include "bidfile/BidFileImporter.h"

#include "bidfile/ConsumptionXml.h"
#include "bidfile/NumberValue.h"
#include "bidfile/XmlNames.h"
#include "core/NumberParse.h"
#include "core/NumberText.h"
#include "matching/FeatureText.h"
#include "store/Database.h"

namespace bidreview::bidfile {

namespace {

// The attributes of a bill item (QDXM), a quota item (DEXM, code in "debh") and a quantity measure.
enum Item : std::size_t {
    Code,
    QuotaCode,
    Name,
    Unit,
    Quantity,
    UnitPrice,
    Amount,
    Content,
    Features,
    Rule,
    Labour,
    Material,
    Machinery,
    Overhead,
    Profit,
    PricingMode,
    ItemAttributeCount
};
using ItemAttributes = AttributeRow<ItemAttributeCount>;

ItemAttributes ReadItemAttributes(pugi::xml_node item)
{
    static const std::array<std::string_view, ItemAttributeCount> names{
        "xmbm", "debh", "xmmc", "jldw", "gcsl", "zhdj", "hj", "gcnr",
        "xmtz", "jsgz", "rgf",  "clf",  "jxf",  "qgf",  "lr", "zjfs"};
    return ItemAttributes(item, names);
}

bool HasNoIdentity(const ItemAttributes& a)
{
    return a.isEmpty(Code) && a.isEmpty(Name) && a.isEmpty(Features) && a.isEmpty(Unit);
}

// Pricing tools pad lists with empty rows; such a row says nothing and is passed over.
bool IsBlankRow(const ItemAttributes& a)
{
    auto zero = [&a](Item i) { return core::ParseFloat(ToQString(a[i])) == 0; };
    return HasNoIdentity(a) && zero(Quantity) && zero(UnitPrice) && zero(Amount) && a.isEmpty(Rule) &&
           a.isEmpty(Content);
}

// A list that holds nothing but one placeholder item: its first QDXM has no code, name, features or unit.
bool IsPlaceholderList(const XmlElement& list, int expectedChildren)
{
    if (list.elementCount() != expectedChildren)
        return false;
    const XmlElement first = list.firstChild("qdxm");
    return first && HasNoIdentity(ReadItemAttributes(first.node()));
}

bool ContainsAny(const QString& name, std::initializer_list<QStringView> parts)
{
    for (const QStringView part : parts)
        if (name.contains(part))
            return true;
    return false;
}

} // namespace

void BidFileImporter::importDivisions(const XmlElement& divisions)
{
    static const std::array<std::string_view, 2> names{"fxgcmc", "gczj"};
    for (const XmlElement& division : divisions.children()) {
        const AttributeRow<2> a(division.node(), names);
        const QString name = ToQString(a[0]);
        m_progress.text(stepText(QStringLiteral("分部分项“") + name + QStringLiteral("” ......")));
        const qint64 divisionId = m_tables.division.row()
                                      .key(m_unitProjectId)
                                      .key(m_singleProjectId)
                                      .key(m_owner)
                                      .text(name)
                                      .number(a[1])
                                      .insert();
        if (!m_divisionsByName.contains(name))
            m_divisionsByName.insert(name, divisionId);
        // A division of three children led by an empty item is the tools' empty template.
        if (!IsPlaceholderList(division, 3))
            importDivisionItems(division, divisionId);
    }
}

void BidFileImporter::importDivisionItems(const XmlElement& division, qint64 divisionId)
{
    m_codesOfDivision.clear();
    m_progress.startStep(division.elementCount());
    for (const XmlElement& item : division.children()) {
        m_progress.advanceStep();
        if (SameName(item.name(), "qdxm") || SameName(item.name(), "dexm"))
            insertBillItem(item.node(), divisionId);
    }
}

void BidFileImporter::insertBillItem(pugi::xml_node item, qint64 divisionId)
{
    const ItemAttributes a = ReadItemAttributes(item);
    if (IsBlankRow(a))
        return;
    const bool isQuota = SameName(item.name(), "dexm");
    const std::string_view code = isQuota ? a[QuotaCode] : a[Code];
    noteCode(code, divisionId);
    auto row = m_tables.billItem.row();
    row.key(divisionId).key(m_unitProjectId).key(m_singleProjectId).key(m_owner);
    row.text(code).text(code).text(a[Name]).text(a[Unit]);
    row.number(a[Quantity]).number(a[UnitPrice]).number(a[Amount]);
    if (isQuota) {
        // A quota item has no features, work content, rule or pricing mode.
        row.null().text(matching::NormaliseFeatureText(QString(), featureOptions())).null().null();
    } else {
        const QString features = ToQString(a[Features]);
        row.text(features).text(matching::NormaliseFeatureText(features, featureOptions()));
        row.text(a[Content]).text(a[Rule]);
    }
    row.number(a[Labour]).number(a[Material]).number(a[Machinery]).number(a[Overhead]).number(a[Profit]);
    if (isQuota)
        row.null();
    else
        row.text(a[PricingMode]);
    if (m_options.importConsumption)
        row.text(ReducedConsumptionXml(item));
    else
        row.null();
    row.insert();
}

void BidFileImporter::noteCode(std::string_view code, qint64 divisionId)
{
    std::string key(code);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    const bool repeated = !m_codesOfDivision.insert(std::move(key)).second;
    if (repeated &&
        (m_divisionsWithRepeatedCodes.empty() || m_divisionsWithRepeatedCodes.back() != divisionId))
        m_divisionsWithRepeatedCodes.push_back(divisionId);
}

void BidFileImporter::importMeasureGroups(const XmlElement& groups)
{
    static const std::array<std::string_view, 2> names{"fxgcmc", "gczj"};
    for (const XmlElement& group : groups.children()) {
        const AttributeRow<2> a(group.node(), names);
        const QString name = ToQString(a[0]);
        // A group belongs to the division of the same name; without one, directly to the unit project.
        const qint64 divisionId = m_divisionsByName.value(name, 0);
        if (divisionId != 0) {
            m_progress.text(stepText(QStringLiteral("措施分项“") + name + QStringLiteral("” ......")));
            // The group total is required here: a division's measure total cannot be left unknown.
            const std::optional<double> total = NumberValue(a[1]);
            if (!total)
                RaiseNotANumber(a[1], QStringLiteral("FB.CSFXZJ"));
            m_db.execute(QStringLiteral("UPDATE FB SET CSFXZJ=?1 WHERE FBID=?2"), {*total, divisionId});
        }
        if (const XmlElement rates = group.firstChild("flcs"))
            importRateMeasures(rates.node(), divisionId);
        if (const XmlElement items = group.firstChild("decs"))
            importQuantityMeasures(items, divisionId);
    }
}

void BidFileImporter::importRateMeasures(pugi::xml_node rows, qint64 divisionId)
{
    static const std::array<std::string_view, 5> names{"xmmc", "jss", "js", "fl", "je"};
    for (pugi::xml_node measure : rows.children()) {
        if (measure.type() != pugi::node_element)
            continue;
        const AttributeRow<5> a(measure, names);
        QString name = ToQString(a[0]);
        // Both names are in use for the same fee; the reviews look for the second.
        if (name == QStringLiteral("优质工程增加费"))
            name = QStringLiteral("优良工程增加费");
        m_tables.rateMeasure.row()
            .key(divisionId)
            .key(m_unitProjectId)
            .key(m_singleProjectId)
            .key(m_owner)
            .text(name)
            .text(a[1])
            .number(a[2])
            .number(a[3])
            .number(a[4])
            .insert();
    }
}

void BidFileImporter::importQuantityMeasures(const XmlElement& items, qint64 divisionId)
{
    if (IsPlaceholderList(items, 1))
        return;
    m_progress.startStep(items.elementCount());
    for (const XmlElement& item : items.children()) {
        m_progress.advanceStep();
        if (SameName(item.name(), "qdxm"))
            insertQuantityMeasure(item.node(), divisionId);
    }
}

void BidFileImporter::insertQuantityMeasure(pugi::xml_node item, qint64 divisionId)
{
    const ItemAttributes a = ReadItemAttributes(item);
    if (IsBlankRow(a))
        return;
    const QString name = ToQString(a[Name]);
    // Environmental protection and large-machinery inspection are non-competitive fees, reviewed with
    // the rate-priced measures even when a tool prices them by quantity.
    if (ContainsAny(name, {u"环境保护", u"大型机械设备检测"})) {
        const double amount = core::FloatText(core::ParseFloat(ToQString(a[Amount]))).toDouble();
        m_tables.rateMeasure.row()
            .key(divisionId)
            .key(m_unitProjectId)
            .key(m_singleProjectId)
            .key(m_owner)
            .text(name)
            .text(QStringLiteral("<工程量>*<综合单价>"))
            .number(0.0)
            .number(0.0)
            .number(amount)
            .insert();
        return;
    }
    auto row = m_tables.quantityMeasure.row();
    row.key(divisionId).key(m_unitProjectId).key(m_singleProjectId).key(m_owner);
    row.text(a[Code]).text(name).text(a[Unit]);
    row.number(a[Quantity]).number(a[UnitPrice]).number(a[Amount]);
    row.text(a[Features]).text(a[Content]).text(a[Rule]);
    row.number(a[Labour]).number(a[Material]).number(a[Machinery]).number(a[Overhead]).number(a[Profit]);
    row.text(a[PricingMode]);
    if (m_options.importConsumption)
        row.text(ReducedConsumptionXml(item));
    else
        row.null();
    row.insert();
}

} // namespace bidreview::bidfile
