/*
 * Serialises a BidDescription into the jingjibiao XML layout with pugixml. DocumentWriter appends
 * the declaration, a GCMS header and a GCXMZJ summary, then each single project with its unit
 * projects, divisions, measures, other items, fees and price list. Every amount is read from the
 * model's derived totals, so the file agrees with the described prices. WriteOptions choose the
 * name case, declared encoding, consumption breakdowns and where statutory fees go. toBytes
 * produces UTF-8 and re-encodes it as GB18030 for any encoding other than Utf8; save hands the
 * bytes to core::WriteFileAtomically.
 */
#include "samples/BidFileWriter.h"

#include "bidfile/BidFileError.h"
#include "core/AtomicFile.h"

#include <QFile>
#include <QStringEncoder>
#include <pugixml.hpp>
#include <string>

namespace bidreview::samples {

namespace {

QByteArray AmountText(double value)
{
    // Amounts always carry two decimals, so 12.5 becomes "12.50"; QuantityText below uses three.
    return QByteArray::number(value, 'f', 2);
}

QByteArray QuantityText(double value)
{
    return QByteArray::number(value, 'f', 3);
}

// Builds the document; every name goes through name() so the case can be chosen in one place.
class DocumentWriter final
{
  public:
    // Keeps a reference to the options, so the writer must not outlive them; toBytes creates and
    // uses it within one expression.
    explicit DocumentWriter(const WriteOptions& options) : m_options(options) {}

    void write(const BidDescription& bid, pugi::xml_document& document);

  private:
    pugi::xml_node child(pugi::xml_node parent, const char* name)
    {
        // Every element and attribute name goes through nameText, so upperCaseNames changes the
        // case of the whole document.
        return parent.append_child(nameText(name).c_str());
    }
    void set(pugi::xml_node node, const char* name, const QByteArray& value)
    {
        node.append_attribute(nameText(name).c_str()).set_value(value.constData());
    }
    void set(pugi::xml_node node, const char* name, const QString& value) { set(node, name, value.toUtf8()); }
    std::string nameText(const char* name) const
    {
        // Only ASCII a to z are raised: "dwgcmc" becomes "DWGCMC", while names already in
        // capitals, such as GCXMZJ or SL, are the same in either mode.
        std::string text(name);
        if (m_options.upperCaseNames)
            for (char& c : text)
                if (c >= 'a' && c <= 'z')
                    c = char(c - 'a' + 'A');
        return text;
    }

    void writeHeader(pugi::xml_node root, const BidDescription& bid);
    void writeSingleProject(pugi::xml_node root, const SingleProject& single, int serial);
    void writeUnitProject(pugi::xml_node parent, const UnitProject& unit, int serial);
    void writeFeeSummary(pugi::xml_node unitNode, const UnitProject& unit);
    void writeFee(pugi::xml_node parent, const char* element, const FeeRow& fee, int serial);
    void writeDivisions(pugi::xml_node unitNode, const UnitProject& unit);
    void writeMeasures(pugi::xml_node unitNode, const UnitProject& unit);
    void writeItem(pugi::xml_node parent, const PricedItem& item);
    void writeOtherItems(pugi::xml_node unitNode, const UnitProject& unit);
    void writeResources(pugi::xml_node unitNode, const UnitProject& unit);

    const WriteOptions& m_options;
};

void DocumentWriter::write(const BidDescription& bid, pugi::xml_document& document)
{
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    // The declaration only names the encoding; toBytes converts the bytes.
    declaration.append_attribute("encoding")
        .set_value(m_options.encoding == WriteOptions::Encoding::Gb2312 ? "GB2312" : "UTF-8");
    pugi::xml_node root = child(document, "jingjibiao");
    writeHeader(root, bid);
    pugi::xml_node summary = child(root, "GCXMZJ");
    // The summary rows and the dxgc elements both number from 1, so one single project has the
    // same serial in both.
    int serial = 0;
    for (const SingleProject& single : bid.singleProjects) {
        pugi::xml_node row = child(summary, "xm");
        set(row, "xh", QByteArray::number(++serial));
        set(row, "xmmc", single.name);
        set(row, "je", AmountText(single.total()));
    }
    serial = 0;
    for (const SingleProject& single : bid.singleProjects)
        writeSingleProject(root, single, ++serial);
}

void DocumentWriter::writeHeader(pugi::xml_node root, const BidDescription& bid)
{
    // Apart from the name, compiler, date, total, tenderee and bidder's legal representative, the
    // header holds fixed texts. gczj is the sum of all single projects.
    pugi::xml_node header = child(root, "GCMS");
    set(header, "gcmc", bid.projectName);
    set(header, "jjlx", QStringLiteral("清单计价"));
    set(header, "zylb", QStringLiteral("建筑工程"));
    set(header, "jzmj", QByteArray("12000"));
    set(header, "bzdw", bid.compiler);
    set(header, "bzr", QStringLiteral("编制人"));
    set(header, "bzrq", bid.date);
    set(header, "gczj", AmountText(bid.total()));
    set(header, "zbr", bid.tenderee);
    set(header, "zbfrdb", QStringLiteral("招标法人"));
    set(header, "tbfrdb", bid.bidderLegal);
    set(header, "tbxz", QStringLiteral("公开招标"));
    set(header, "zsm", QStringLiteral("本工程按清单计价规范编制。"));
}

void DocumentWriter::writeSingleProject(pugi::xml_node root, const SingleProject& single, int serial)
{
    pugi::xml_node node = child(root, "dxgc");
    set(node, "xh", QByteArray::number(serial));
    set(node, "dxgcmc", single.name);
    set(node, "je", AmountText(single.total()));
    // One fee row per unit project holds its full total, with fl and jsbf left empty.
    pugi::xml_node fees = child(node, "dxgcf");
    int unitSerial = 0;
    for (const UnitProject& unit : single.unitProjects) {
        pugi::xml_node row = child(fees, "fy");
        set(row, "xh", QByteArray::number(++unitSerial));
        set(row, "xmmc", unit.name);
        set(row, "fl", QByteArray());
        set(row, "je", AmountText(unit.total()));
        set(row, "jsbf", QByteArray());
    }
    unitSerial = 0;
    for (const UnitProject& unit : single.unitProjects)
        writeUnitProject(node, unit, ++unitSerial);
    // Every single project ends with an equipment row of amount 0; single.total() does not include
    // it.
    pugi::xml_node equipment = child(node, "sbf");
    pugi::xml_node row = child(equipment, "fy");
    set(row, "xh", QByteArray("1"));
    set(row, "xmmc", QStringLiteral("设备费"));
    set(row, "fl", QByteArray());
    set(row, "je", AmountText(0));
    set(row, "jsbf", QByteArray());
}

void DocumentWriter::writeUnitProject(pugi::xml_node parent, const UnitProject& unit, int serial)
{
    // Children come in a fixed order: fee summary, tax rate, divisions, measures, other items, the
    // gf fees when feesInSummary is off, then the price list.
    pugi::xml_node node = child(parent, "dwgc");
    set(node, "xh", QByteArray::number(serial));
    set(node, "dwgcmc", unit.name);
    set(node, "gczj", AmountText(unit.total()));
    set(node, "zylb", unit.specialty);
    set(node, "jgsxxsy", QByteArray());
    set(node, "tzsy", QByteArray());
    writeFeeSummary(node, unit);
    pugi::xml_node tax = child(node, "SJ");
    set(tax, "fl", AmountText(unit.taxRate));
    writeDivisions(node, unit);
    writeMeasures(node, unit);
    writeOtherItems(node, unit);
    // Statutory fees are written once: either here as a gf element, or nested under the 规费 summary
    // row when feesInSummary is set.
    if (!m_options.feesInSummary) {
        pugi::xml_node fees = child(node, "gf");
        int feeSerial = 0;
        for (const FeeRow& fee : unit.statutoryFees)
            writeFee(fees, "fy", fee, ++feeSerial);
    }
    writeResources(node, unit);
}

void DocumentWriter::writeFee(pugi::xml_node parent, const char* element, const FeeRow& fee, int serial)
{
    pugi::xml_node row = child(parent, element);
    set(row, "xh", QByteArray::number(serial));
    set(row, "xmmc", fee.name);
    set(row, "fl", AmountText(fee.rate));
    set(row, "je", AmountText(fee.amount()));
    set(row, "jsbf", fee.basis);
}

void DocumentWriter::writeFeeSummary(pugi::xml_node unitNode, const UnitProject& unit)
{
    pugi::xml_node summary = child(unitNode, "dwgcf");
    struct Line
    {
        const char16_t* name;
        double rate;
        double amount;
    };
    // Only the tax row has a nonzero rate, so the other rows leave fl empty. 合计 is unit.total(),
    // the sum of the five rows above it.
    const Line lines[] = {
        {u"分部分项工程费", 0, unit.billTotal()}, {u"措施项目费", 0, unit.measureTotal()},
        {u"其他项目费", 0, unit.otherTotal()},    {u"规费", 0, unit.feeTotal()},
        {u"税金", unit.taxRate, unit.tax()},      {u"合计", 0, unit.total()},
    };
    int serial = 0;
    for (const Line& line : lines) {
        pugi::xml_node row = child(summary, "fy");
        const QString name = QString::fromUtf16(line.name);
        set(row, "xh", QByteArray::number(++serial));
        set(row, "xmmc", name);
        set(row, "fl", line.rate != 0 ? AmountText(line.rate) : QByteArray());
        set(row, "je", AmountText(line.amount));
        set(row, "jsbf", QByteArray());
        // Matched by the row's text, so renaming the 规费 line would drop the nested fee rows.
        if (m_options.feesInSummary && name == QStringLiteral("规费")) {
            int feeSerial = 0;
            for (const FeeRow& fee : unit.statutoryFees)
                writeFee(row, "fy", fee, ++feeSerial);
        }
    }
}

void DocumentWriter::writeDivisions(pugi::xml_node unitNode, const UnitProject& unit)
{
    pugi::xml_node divisions = child(unitNode, "fbfx");
    for (const Division& division : unit.divisions) {
        pugi::xml_node node = child(divisions, "fb");
        set(node, "fxgcmc", division.name);
        set(node, "gczj", AmountText(division.total()));
        // Each division becomes one fb element with its total, followed by its items in list
        // order.
        for (const PricedItem& item : division.items)
            writeItem(node, item);
    }
}

void DocumentWriter::writeMeasures(pugi::xml_node unitNode, const UnitProject& unit)
{
    pugi::xml_node groups = child(unitNode, "csxm");
    for (const MeasureGroup& group : unit.measureGroups) {
        pugi::xml_node node = child(groups, "fb");
        set(node, "fxgcmc", group.name);
        set(node, "gczj", AmountText(group.total()));
        // Every group writes both flcs and decs, even when empty; gczj covers both parts.
        pugi::xml_node rates = child(node, "flcs");
        for (const RateMeasure& measure : group.rateMeasures) {
            pugi::xml_node row = child(rates, "xm");
            set(row, "xmmc", measure.name);
            set(row, "jss", measure.baseText);
            set(row, "js", AmountText(measure.base));
            set(row, "fl", AmountText(measure.rate));
            set(row, "je", AmountText(measure.amount()));
        }
        pugi::xml_node items = child(node, "decs");
        for (const PricedItem& item : group.items)
            writeItem(items, item);
    }
}

void DocumentWriter::writeItem(pugi::xml_node parent, const PricedItem& item)
{
    pugi::xml_node node = child(parent, "QDXM");
    // The shares of the unit price the tools state beside it.
    const double price = item.unitPrice;
    set(node, "xmbm", item.code);
    set(node, "xmmc", item.name);
    set(node, "jldw", item.unit);
    set(node, "gcsl", QuantityText(item.quantity));
    set(node, "zhdj", AmountText(price));
    set(node, "hj", AmountText(item.amount()));
    set(node, "gcnr", item.workContent);
    set(node, "xmtz", item.features);
    set(node, "jsgz", item.rule);
    set(node, "rgf", AmountText(price * 0.2));
    set(node, "clf", AmountText(price * 0.6));
    set(node, "jxf", AmountText(price * 0.08));
    set(node, "qgf", AmountText(price * 0.07));
    set(node, "lr", AmountText(price * 0.05));
    set(node, "zjfs", QByteArray("1"));
    // Without the consumption option, each item stops after its own attributes.
    if (!m_options.consumption)
        return;
    for (const QuotaEntry& quota : item.quotas) {
        pugi::xml_node entry = child(node, "DE");
        set(entry, "debh", quota.code);
        set(entry, "demc", quota.name);
        set(entry, "dw", quota.unit);
        set(entry, "GCSL", QuantityText(quota.quantity));
        // The composition repeats the item's labour and material shares; it does not hold values
        // computed for the quota.
        pugi::xml_node composition = child(entry, "ZHDJZC");
        set(composition, "rgf", AmountText(price * 0.2));
        set(composition, "clf", AmountText(price * 0.6));
        pugi::xml_node consumption = child(entry, "DEXHL");
        for (const ResourceUse& use : quota.resources) {
            pugi::xml_node resource = child(consumption, "CLHL");
            set(resource, "BH", use.code);
            set(resource, "MC", use.name);
            set(resource, "GG", use.specification);
            set(resource, "DW", use.unit);
            set(resource, "SL", QByteArray::number(use.perUnit, 'g', 10));
        }
    }
}

void DocumentWriter::writeOtherItems(pugi::xml_node unitNode, const UnitProject& unit)
{
    pugi::xml_node other = child(unitNode, "qtxm");
    // All three groups are written even when empty. Each numbers its own rows from 1, and an item
    // appears only under the group of its part.
    const std::pair<OtherItem::Part, const char*> groups[] = {{OtherItem::Part::Tenderee, "zbrbf"},
                                                              {OtherItem::Part::Bidder, "tbrbf"},
                                                              {OtherItem::Part::OtherFee, "QTFY"}};
    for (const auto& [part, element] : groups) {
        pugi::xml_node group = child(other, element);
        int serial = 0;
        for (const OtherItem& item : unit.otherItems) {
            if (item.part != part)
                continue;
            pugi::xml_node row = child(group, "xm");
            set(row, "xh", QByteArray::number(++serial));
            set(row, "xmmc", item.name);
            set(row, "je", AmountText(item.amount));
        }
    }
}

void DocumentWriter::writeResources(pugi::xml_node unitNode, const UnitProject& unit)
{
    pugi::xml_node prices = child(unitNode, "ysjg");
    // Four groups in a fixed order, each listing its resources in price-list order. A group with
    // no resources of its kind is still written, empty.
    const std::pair<Resource::Kind, const char*> groups[] = {{Resource::Kind::Labour, "rg"},
                                                             {Resource::Kind::Material, "cl"},
                                                             {Resource::Kind::Machinery, "jx"},
                                                             {Resource::Kind::Equipment, "sb"}};
    for (const auto& [kind, element] : groups) {
        pugi::xml_node group = child(prices, element);
        for (const Resource& resource : unit.resources) {
            if (resource.kind != kind)
                continue;
            pugi::xml_node row = child(group, "clxm");
            set(row, "bh", resource.code);
            set(row, "mc", resource.name);
            set(row, "gg", resource.specification);
            set(row, "dw", resource.unit);
            set(row, "sl", QuantityText(resource.quantity));
            set(row, "dj", AmountText(resource.price));
        }
    }
}

// Collects the bytes pugixml emits so that toBytes can return or re-encode them.
struct ByteWriter final : pugi::xml_writer
{
    QByteArray bytes;
    void write(const void* data, size_t size) override
    {
        bytes.append(static_cast<const char*>(data), qsizetype(size));
    }
};

} // namespace

QByteArray BidFileWriter::toBytes(const BidDescription& bid, const WriteOptions& options)
{
    pugi::xml_document document;
    DocumentWriter(options).write(bid, document);
    ByteWriter writer;
    // Always serialised as UTF-8 with two-space indentation; the encoding option only decides the
    // conversion below.
    document.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    if (options.encoding == WriteOptions::Encoding::Utf8)
        return writer.bytes;
    // Decodes the UTF-8 text and encodes it as GB18030; if the encoder reports an error, a
    // BidFileError is thrown instead of returning bytes.
    QStringEncoder encoder("GB18030", QStringConverter::Flag::Stateless);
    QByteArray encoded = encoder.encode(QString::fromUtf8(writer.bytes));
    if (encoder.hasError())
        throw bidfile::BidFileError(QStringLiteral("无法以 GB18030 编码写出"));
    return encoded;
}

void BidFileWriter::save(const BidDescription& bid, const QString& path, const WriteOptions& options)
{
    // toBytes runs before the write, so an encoding error is thrown before the file is touched.
    core::WriteFileAtomically(path, toBytes(bid, options));
}

} // namespace bidreview::samples
