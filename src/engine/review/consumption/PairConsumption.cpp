/*
 * Pairs each entry of a control consumption list with one in the bidder's list: by code tail, by
 * normalised name, size and unit with a fallback to links, by position, or by links read from the
 * bidder unit project's resources. One MaterialLinks lives for each PairConsumption call, so each
 * control tail is queried at most once. Every rule takes the first match, so two control entries
 * may share one partner.
 */
#include "review/consumption/PairConsumption.h"

#include "matching/MaterialMatching.h"
#include "store/Database.h"
#include "store/RowSet.h"

#include <QHash>
#include <QSet>

namespace bidreview::review {

namespace {

// Catalogue codes differ in their leading region or tool prefix; their last 15 characters identify
// the resource.
constexpr int kCodeTail = 15;

QString CodeTail(const QString& code)
{
    // The code is trimmed before its tail is taken, so trailing spaces do not shift the tail, and
    // case-folded so that letter case is ignored; a code shorter than 15 characters is used whole.
    return code.trimmed().right(kCodeTail).toCaseFolded();
}

QString NameKey(const ConsumptionEntry& entry)
{
    // The fields are joined with no separator, so name "AB" with size "C" and name "A" with size
    // "BC" give the same text to normalise.
    return matching::NormaliseMaterialText(entry.name + entry.size + entry.unit);
}

int FirstWithTail(const ConsumptionList& list, const QSet<QString>& tails)
{
    for (int i = 0; i < list.size(); ++i) {
        const QString tail = CodeTail(list.at(i).code);
        // Empty tails are skipped, so a bidder entry without a code never matches.
        if (!tail.isEmpty() && tails.contains(tail))
            return i;
    }
    return -1;
}

// The code tails of the bidder's resources in its unit project that are linked to a control resource
// of the counterpart unit project whose code ends with the tail asked for; read once per tail.
class MaterialLinks final
{
  public:
    MaterialLinks(store::Database& db, qint64 bidderUnit) : m_db(db), m_unit(bidderUnit) {}

    // An empty set is cached too, so a tail with no links is not queried again.
    const QSet<QString>& bidderTails(const QString& controlTail)
    {
        auto found = m_cache.find(controlTail);
        if (found == m_cache.end())
            found = m_cache.insert(controlTail, read(controlTail));
        return *found;
    }

  private:
    QSet<QString> read(const QString& controlTail)
    {
        QSet<QString> tails;
        // Without a bidder unit project (0 or below), no links are read.
        if (m_unit <= 0)
            return tails;
        // t is a resource of the bidder's unit project, linked through DYID to y, a resource of
        // the counterpart unit project named by DWGC.DYID. The end of y's code must equal the
        // tail, compared without letter case, so control codes with different prefixes still
        // match.
        const store::RowSet rows = m_db.query(
            QStringLiteral("SELECT t.BH FROM YSJG t JOIN YSJG y ON y.CLID=t.DYID "
                           "WHERE t.DWGCID=?1 AND t.DYID>0 "
                           "AND y.DWGCID=(SELECT DYID FROM DWGC WHERE DWGCID=?1) "
                           "AND length(y.BH)>=length(?2) AND substr(y.BH,-length(?2))=?2 COLLATE NOCASE"),
            {m_unit, controlTail});
        for (int r = 0; r < rows.count(); ++r) {
            const QString tail = CodeTail(rows.row(r).at(0).toString());
            if (!tail.isEmpty())
                tails.insert(tail);
        }
        return tails;
    }

    store::Database& m_db;
    qint64 m_unit;
    QHash<QString, QSet<QString>> m_cache;
};

int PartnerByCode(const ConsumptionEntry& entry, const ConsumptionList& bidder)
{
    const QString tail = CodeTail(entry.code);
    return tail.isEmpty() ? -1 : FirstWithTail(bidder, {tail});
}

int PartnerByName(const ConsumptionEntry& entry, const ConsumptionList& bidder)
{
    const QString key = NameKey(entry);
    for (int i = 0; i < bidder.size(); ++i)
        if (NameKey(bidder.at(i)) == key)
            return i;
    return -1;
}

int PartnerByLinks(const ConsumptionEntry& entry, const ConsumptionList& bidder, MaterialLinks& links)
{
    const QString tail = CodeTail(entry.code);
    return tail.isEmpty() ? -1 : FirstWithTail(bidder, links.bidderTails(tail));
}

int PartnerOf(int index, const ConsumptionList& control, const ConsumptionList& bidder,
              ConsumptionPairing mode, MaterialLinks& links)
{
    const ConsumptionEntry& entry = control.at(index);
    switch (mode) {
    case ConsumptionPairing::ByCode:
        return PartnerByCode(entry, bidder);
    case ConsumptionPairing::ByNameSizeUnit: {
        const int partner = PartnerByName(entry, bidder);
        // The links are consulted only when no bidder entry has the same name key.
        return partner >= 0 ? partner : PartnerByLinks(entry, bidder, links);
    }
    case ConsumptionPairing::ByOrder:
        // Position only means something when both lists are sorted alike, as
        // CompareItemConsumption does; control entries beyond the bidder list's length stay
        // unpaired.
        return index < bidder.size() ? index : -1;
    case ConsumptionPairing::ByMaterialLinks:
        return PartnerByLinks(entry, bidder, links);
    }
    return -1;
}

} // namespace

QStringList ConsumptionPairingCaptions()
{
    return {QStringLiteral("按材料编号对应"), QStringLiteral("按名称规格对应"),
            QStringLiteral("按显示顺序对应"), QStringLiteral("按主要材料设备中的对应关系对应")};
}

void PairConsumption(store::Database& db, ConsumptionList& control, const ConsumptionList& bidder,
                     ConsumptionPairing mode, qint64 bidderUnit)
{
    MaterialLinks links(db, bidderUnit);
    for (int i = 0; i < control.size(); ++i)
        control[i].partner = PartnerOf(i, control, bidder, mode, links);
}

} // namespace bidreview::review
