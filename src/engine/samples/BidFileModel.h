#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace bidreview::samples {

// An in-memory description of a bid file, from which BidFileWriter produces the XML. Amounts that a
// file states are derived here, so a described bid is always arithmetically consistent.

// One resource used by a quota entry, per unit of the quota.
struct ResourceUse
{
    QString code;
    QString name;
    QString specification;
    QString unit;
    double perUnit = 0;
};

// One quota entry of an item's consumption breakdown.
struct QuotaEntry
{
    QString code;
    QString name;
    QString unit;
    double quantity = 0;
    QList<ResourceUse> resources;
};

// A bill item, or a quantity-priced measure item.
struct PricedItem
{
    QString code;
    QString name;
    QString unit;
    QString features;
    QString workContent;
    QString rule;
    double quantity = 0;
    double unitPrice = 0;
    QList<QuotaEntry> quotas;
    // A slip of the pricing tool: the file states this amount instead of quantity x unit price, and the
    // totals above it add it up as stated.
    std::optional<double> statedAmount;

    double amount() const;
};

struct Division
{
    QString name;
    QList<PricedItem> items;

    double total() const;
};

struct RateMeasure
{
    QString name;
    QString baseText;
    double base = 0;
    double rate = 0; // percent
    // Priced at the amount the tender fixes: the base stays as the control price states it, whatever
    // the bidder's own bill total.
    bool fixedAmount = false;

    double amount() const;
};

// A measure group; it belongs to the division of the same name when there is one.
struct MeasureGroup
{
    QString name;
    QList<RateMeasure> rateMeasures;
    QList<PricedItem> items;

    double total() const;
};

struct FeeRow
{
    QString name;
    QString basis;
    double base = 0;
    double rate = 0; // percent

    double amount() const;
};

struct OtherItem
{
    enum class Part { Tenderee, Bidder, OtherFee };
    QString name;
    double amount = 0;
    Part part = Part::OtherFee;
};

// A priced resource of the unit project's price list.
struct Resource
{
    enum class Kind { Labour, Material, Machinery, Equipment };
    QString code;
    QString name;
    QString specification;
    QString unit;
    double quantity = 0;
    double price = 0;
    Kind kind = Kind::Material;
};

struct UnitProject
{
    QString name;
    QString specialty;
    QList<Division> divisions;
    QList<MeasureGroup> measureGroups;
    QList<OtherItem> otherItems;
    QList<FeeRow> statutoryFees;
    QList<Resource> resources;
    double taxRate = 9; // percent of everything before tax

    double billTotal() const;
    double measureTotal() const;
    double otherTotal() const;
    double feeTotal() const;
    double tax() const;
    double total() const;
};

struct SingleProject
{
    QString name;
    QList<UnitProject> unitProjects;

    double total() const;
};

struct BidDescription
{
    QString projectName;
    QString compiler;    // 编制单位
    QString tenderee;    // 招标人
    QString bidderLegal; // 投标人法定代表人
    QString date = QStringLiteral("2024-05-01");
    QList<SingleProject> singleProjects;

    double total() const;
    qsizetype billItemCount() const;
};

// Amounts in files carry two decimals.
double RoundAmount(double value);

} // namespace bidreview::samples
