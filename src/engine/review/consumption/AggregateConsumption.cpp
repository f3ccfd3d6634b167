/*
 * Reads an XML text of quotas and sums the resources they consume into a list with one entry per
 * name, size and unit. Each element under the root is a quota with quantity GCSL. Its DEXHL
 * children hold resources with SL per quota unit, and a resource's PHB children hold mix
 * components with SL per unit of that resource. Element and attribute names match in any letter
 * case. Empty or unparsable text gives an empty list.
 */
#include "review/consumption/AggregateConsumption.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

namespace bidreview::review {

namespace {

bool SameName(const char* name, const char* wanted)
{
    return QString::fromUtf8(name).compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0;
}

// Attribute names are written in any letter case by the tools.
QString Attribute(pugi::xml_node node, const char* name)
{
    for (pugi::xml_attribute attribute : node.attributes())
        if (SameName(attribute.name(), name))
            return QString::fromUtf8(attribute.value());
    return {};
}

// A quantity as written ("1e-05" included); what does not read as a number counts as nothing.
double Quantity(pugi::xml_node node)
{
    bool ok = false;
    const double value = Attribute(node, "SL").trimmed().toDouble(&ok);
    // Missing, non-numeric, infinite or NaN values give 0. The resource then adds nothing to the
    // total but still gets an entry.
    return ok && std::isfinite(value) ? value : 0;
}

double QuotaQuantity(pugi::xml_node quota)
{
    bool ok = false;
    const double value = Attribute(quota, "GCSL").trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

class Aggregation final
{
  public:
    // Adds the resource with the quantity the item uses of it.
    void add(pugi::xml_node resource, double quantity)
    {
        // The code BH is kept from the first occurrence only; it is not part of the merge key.
        ConsumptionEntry entry{Attribute(resource, "BH"),
                               Attribute(resource, "MC"),
                               Attribute(resource, "GG"),
                               Attribute(resource, "DW"),
                               quantity,
                               -1};
        // The key joins the trimmed, case-folded name, size and unit with 0x1f. So "Cement " and
        // "cement" with the same size and unit merge: their quantities add up, and the first
        // entry's texts remain.
        const QString key = entry.name.trimmed().toCaseFolded() + QChar(0x1f) +
                            entry.size.trimmed().toCaseFolded() + QChar(0x1f) +
                            entry.unit.trimmed().toCaseFolded();
        const auto found = m_index.constFind(key);
        if (found != m_index.cend()) {
            m_list[*found].quantity += quantity;
            return;
        }
        // The index stores the entry's position in m_list, so later duplicates add to that entry.
        m_index.insert(key, int(m_list.size()));
        m_list.append(entry);
    }

    // take moves the list out, after which m_index no longer describes it. It is called once, at
    // the end of AggregateConsumption.
    ConsumptionList take() { return std::move(m_list); }

  private:
    ConsumptionList m_list;
    QHash<QString, int> m_index;
};

void AddResource(Aggregation& aggregation, pugi::xml_node resource, double quotaQuantity)
{
    // Example: quota GCSL 10 and resource SL 0.5 give 5. A PHB component with SL 0.2 then adds 5 *
    // 0.2 = 1. The resource is counted as well as its components.
    const double total = quotaQuantity * Quantity(resource);
    aggregation.add(resource, total);
    for (pugi::xml_node mix : resource.children())
        if (mix.type() == pugi::node_element && SameName(mix.name(), "PHB"))
            for (pugi::xml_node component : mix.children())
                if (component.type() == pugi::node_element)
                    aggregation.add(component, total * Quantity(component));
}

void AddQuota(Aggregation& aggregation, pugi::xml_node quota)
{
    const double quantity = QuotaQuantity(quota);
    for (pugi::xml_node consumption : quota.children())
        if (consumption.type() == pugi::node_element && SameName(consumption.name(), "DEXHL"))
            for (pugi::xml_node resource : consumption.children())
                if (resource.type() == pugi::node_element)
                    AddResource(aggregation, resource, quantity);
}

} // namespace

ConsumptionList AggregateConsumption(const QString& text)
{
    if (text.trimmed().isEmpty())
        return {};
    const QByteArray bytes = text.toUtf8();
    pugi::xml_document document;
    // A parse failure gives the same empty list as empty text.
    if (!document.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default,
                              pugi::encoding_utf8))
        return {};
    Aggregation aggregation;
    // Only element children of the root are treated as quotas; other node types are skipped.
    for (pugi::xml_node quota : document.document_element().children())
        if (quota.type() == pugi::node_element)
            AddQuota(aggregation, quota);
    return aggregation.take();
}

void SortByQuantity(ConsumptionList& list)
{
    // Largest quantity first. The sort is stable, so equal quantities keep their aggregation
    // order. Afterwards partner is reset to -1 on every entry.
    std::stable_sort(list.begin(), list.end(), [](const ConsumptionEntry& a, const ConsumptionEntry& b) {
        return a.quantity > b.quantity;
    });
    for (ConsumptionEntry& entry : list)
        entry.partner = -1;
}

} // namespace bidreview::review
