// The unit-project level of the import: the unit project row, its fee summary and statutory fees, other
// items, daywork, prices and labour-cost adjustment. Divisions and measures are in ItemImport.cpp.
#include "bidfile/BidFileImporter.h"

#include "bidfile/FeeNames.h"
#include "bidfile/NumberValue.h"
#include "bidfile/XmlNames.h"
#include "core/NumberParse.h"
#include "core/TrimBlanks.h"
#include "matching/MaterialMatching.h"

namespace bidreview::bidfile {

void BidFileImporter::importUnitProject(const XmlElement& unitProject)
{
    // AttributeRow reads the attributes by position in this list, so a[2] is "gczj" and a[3] is
    // "je".
    static const std::array<std::string_view, 7> names{"xh",   "dwgcmc",  "gczj", "je",
                                                       "zylb", "jgsxxsy", "tzsy"};
    const AttributeRow<7> a(unitProject.node(), names);
    // "je" stands in for the total only when the file has no "gczj" at all.
    const std::string_view total = a.has(2) ? a[2] : a[3];
    m_unitProjectName = ToQString(a[1]);
    // The unit project row is inserted before any of its contents, as every row below is keyed by
    // m_unitProjectId.
    m_unitProjectId = m_tables.unitProject.row()
                          .key(m_singleProjectId)
                          .key(m_owner)
                          .text(a[0])
                          .text(m_unitProjectName)
                          .number(total)
                          .text(a[4])
                          .text(a[5])
                          .text(a[6])
                          .insert();
    // Emptied for each unit project before importDivisions runs for it.
    m_divisionsByName.clear();

    // The children are read in this fixed order, whatever their order in the file. The "sj" node
    // is passed even when absent, and importFeeSummary tests it before use.
    if (const XmlElement summary = unitProject.firstChild("dwgcf"))
        importFeeSummary(summary.node(), unitProject.firstChild("sj").node());
    if (const XmlElement divisions = unitProject.firstChild("fbfx"))
        importDivisions(divisions);
    if (const XmlElement groups = unitProject.firstChild("csxm"))
        importMeasureGroups(groups);
    if (const XmlElement other = unitProject.firstChild("qtxm"))
        importOtherItems(other.node());
    if (const XmlElement daywork = unitProject.firstChild("lxxm"))
        importDaywork(daywork.node());
    if (const XmlElement fees = unitProject.firstChild("gf"))
        importStatutoryFees(fees.node());
    if (const XmlElement prices = unitProject.firstChild("ysjg"))
        importPrices(prices);
    if (const XmlElement adjustment = unitProject.firstChild("rgfjc"))
        importLabourAdjustment(adjustment.node());
    m_progress.unitProjectDone();
}

void BidFileImporter::importFeeSummary(pugi::xml_node summary, pugi::xml_node tax)
{
    static const std::array<std::string_view, 5> names{"xh", "xmmc", "fl", "je", "jsbf"};
    for (pugi::xml_node fee : summary.children()) {
        // Text, comments and other non-element nodes among the children are skipped.
        if (fee.type() != pugi::node_element)
            continue;
        const AttributeRow<5> a(fee, names);
        const QString name = ToQString(a[1]);
        std::optional<double> rate;
        // An empty rate stays absent and is stored as NULL. A rate that is no number raises,
        // naming DWGCF.FL.
        if (!a.isEmpty(2)) {
            rate = NumberValue(a[2]);
            if (!rate)
                RaiseNotANumber(a[2], QStringLiteral("DWGCF.FL"));
        }
        // Some tools leave the tax rate off the summary row and give it on the unit project's SJ element.
        if (name == QStringLiteral("税金") && rate.value_or(0) == 0 && tax)
            rate = core::ParseFloat(AttributeText(tax, "fl"));
        m_tables.unitProjectFee.row()
            .key(m_unitProjectId)
            .key(m_singleProjectId)
            .key(m_owner)
            .text(a[0])
            .text(name)
            .number(rate)
            .number(a[3])
            .text(a[4])
            .insert();
        // The children of a summary row of that name are imported as statutory fees. A unit
        // project's "gf" element is imported too, so a file carrying both gets both.
        if (name.compare(QStringLiteral("规费"), Qt::CaseInsensitive) == 0)
            importStatutoryFees(fee);
    }
}

void BidFileImporter::importStatutoryFees(pugi::xml_node holder)
{
    static const std::array<std::string_view, 5> names{"xh", "xmmc", "fl", "je", "jsbf"};
    for (pugi::xml_node fee : holder.children()) {
        if (fee.type() != pugi::node_element)
            continue;
        const AttributeRow<5> a(fee, names);
        const QString name = NormaliseFeeName(ToQString(a[1]));
        // The Row is held in a variable so its binds can be split around the choice of rate. The
        // binds still follow the column order.
        auto row = m_tables.statutoryFee.row();
        row.key(m_unitProjectId).key(m_singleProjectId).key(m_owner).text(a[0]).text(name);
        // The sewage fee is charged by the authority, not at a rate of the bid.
        if (name == QStringLiteral("工程排污费"))
            row.number(0.0);
        else
            row.number(a[2]);
        row.number(a[3]).text(a[4]).insert();
    }
}

void BidFileImporter::importOtherItems(pugi::xml_node otherItems)
{
    static const std::array<std::string_view, 3> names{"xh", "xmmc", "je"};
    // The number is stored as the item's kind through key(): 1 for "tbrbf", 0 for "zbrbf" and
    // "qtfy".
    static const std::pair<std::string_view, int> groups[] = {{"zbrbf", 0}, {"tbrbf", 1}, {"qtfy", 0}};
    for (const auto& [groupName, kind] : groups) {
        const pugi::xml_node group = FirstChild(otherItems, groupName);
        for (pugi::xml_node item : group.children()) {
            if (item.type() != pugi::node_element)
                continue;
            const AttributeRow<3> a(item, names);
            m_tables.otherItem.row()
                .key(m_unitProjectId)
                .key(m_singleProjectId)
                .key(m_owner)
                .text(a[0])
                .text(core::TrimBlanks(ToQString(a[1])))
                .number(a[2])
                .key(kind)
                .insert();
        }
    }
}

void BidFileImporter::importDaywork(pugi::xml_node daywork)
{
    static const std::array<std::string_view, 7> names{"xh", "xmbm", "mc", "jldw", "sl", "zhdj", "hj"};
    // Each daywork group gets its letter. Quantity, rate and amount follow the strict rule: empty
    // is NULL and a text that is no number raises.
    static const std::pair<std::string_view, const char*> groups[] = {
        {"lxrg", "A"}, {"lxcl", "B"}, {"lxjx", "C"}};
    for (const auto& [groupName, kind] : groups) {
        const pugi::xml_node group = FirstChild(daywork, groupName);
        for (pugi::xml_node item : group.children()) {
            if (item.type() != pugi::node_element)
                continue;
            const AttributeRow<7> a(item, names);
            m_tables.dayworkItem.row()
                .key(m_unitProjectId)
                .key(m_singleProjectId)
                .key(m_owner)
                .text(a[0])
                .text(a[1])
                .text(a[2])
                .text(a[3])
                .number(a[4])
                .number(a[5])
                .number(a[6])
                .text(QString::fromLatin1(kind))
                .insert();
        }
    }
}

void BidFileImporter::importPrices(const XmlElement& prices)
{
    static const std::array<std::string_view, 6> names{"bh", "mc", "gg", "dw", "sl", "dj"};
    static const std::pair<std::string_view, const char*> kinds[] = {
        {"rg", "A"}, {"cl", "B"}, {"jx", "C"}, {"sb", "E"}};
    // Groups with other names give nullptr and are skipped both when counting and when importing.
    auto kindOf = [](const XmlElement& group) -> const char* {
        for (const auto& [name, kind] : kinds)
            if (SameName(group.name(), name))
                return kind;
        return nullptr;
    };

    m_progress.text(stepText(QStringLiteral("材料......")));
    m_progress.startStep(0);
    // The step maximum grows by each known group's element count, matching one advanceStep per
    // resource below.
    for (const XmlElement& group : prices.children())
        if (kindOf(group))
            m_progress.raiseStepMaximum(group.elementCount());

    for (const XmlElement& group : prices.children()) {
        const char* kind = kindOf(group);
        if (!kind)
            continue;
        const QString kindText = QString::fromLatin1(kind);
        for (const XmlElement& resource : group.children()) {
            // The step advances before the blank-row test, so skipped rows still count toward the
            // maximum.
            m_progress.advanceStep();
            const AttributeRow<6> a(resource.node(), names);
            // Rows with code, name, specification and unit all empty are not imported.
            if (a.isEmpty(0) && a.isEmpty(1) && a.isEmpty(2) && a.isEmpty(3))
                continue;
            const QString name = ToQString(a[1]);
            const QString specification = ToQString(a[2]);
            const QString unit = ToQString(a[3]);
            m_tables.price.row()
                .key(m_unitProjectId)
                .key(m_singleProjectId)
                .key(m_owner)
                .text(a[0])
                .text(name)
                .text(specification)
                .text(unit)
                .number(a[4])
                .number(a[5])
                .text(kindText)
                .text(matching::NormaliseMaterialText(name + specification + unit))
                .insert();
        }
    }
    // Runs once after every group of this unit project is stored, over that unit project's rows.
    matching::MarkDuplicateMaterials(m_db, m_unitProjectId);
}

void BidFileImporter::importLabourAdjustment(pugi::xml_node adjustment)
{
    static const std::array<std::string_view, 5> names{"xh", "xmmc", "jsjc", "fl", "je"};
    for (pugi::xml_node row : adjustment.children()) {
        if (row.type() != pugi::node_element)
            continue;
        const AttributeRow<5> a(row, names);
        // These amounts are read leniently (a text that is no number counts 0), as the corrections expect
        // a value in every row.
        m_tables.labourAdjustment.row()
            .key(m_unitProjectId)
            .key(m_singleProjectId)
            .key(m_owner)
            .key(0)
            .text(a[0])
            .text(a[1])
            .number(core::ParseFloat(ToQString(a[2])))
            .number(core::ParseFloat(ToQString(a[3])))
            .number(core::ParseFloat(ToQString(a[4])))
            .number(0.0)
            .insert();
    }
}

} // namespace bidreview::bidfile
