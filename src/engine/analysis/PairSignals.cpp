/*
 * Compares two bidders of a SimilarityData, item by item and then across their stated errors,
 * extra rows, missing items, changes and header attributes, filling one PairSimilarity.
 * PairComparer keeps the running counts and the ratio correlation while run() walks the items,
 * then derives the shares and calls the other comparisons in a fixed order, which is also the
 * order of the evidence rows. Close-ratio rows are gathered on a side list during the walk and
 * appended after it, so they follow every identical-price row, and missing items are reported only
 * after the extras.
 */
#include "analysis/PairSignals.h"

#include <algorithm>

namespace bidreview::analysis {

namespace {

// Two bids only count as sharing a trait that fewer than half of the other bidders share too: an item
// everyone left out, or an attribute everyone wrote alike, says nothing about these two.
bool Distinctive(int sharing, int bidders)
{
    // `sharing` counts these two among the bidders with the trait, so sharing - 2 is how many
    // others have it, and that must be under half of the others. Example: 10 bidders, 8 others;
    // sharing 5 gives 2 × 3 = 6 < 8, distinctive; sharing 6 gives 8, not. With no other bidders
    // every shared trait counts.
    const int others = bidders - 2;
    return others <= 0 || 2 * (sharing - 2) < others;
}

QString Amount(double value)
{
    // A NaN price prints as an empty string; any other as two decimals.
    return std::isnan(value) ? QString() : QString::number(value, 'f', 2);
}

// Ratios of the unit prices to the control price differing by less than this share of the larger.
constexpr double kCloseRatio = 0.001;

// Pearson's r from running sums.
class Correlation final
{
  public:
    void add(double x, double y)
    {
        ++m_n;
        m_x += x;
        m_y += y;
        m_xx += x * x;
        m_yy += y * y;
        m_xy += x * y;
    }
    int count() const { return m_n; }
    std::optional<double> r() const
    {
        if (m_n < 3)
            return std::nullopt;
        // sxx and syy are n times the variances, taken from the running sums; a spread under 1e-12
        // per point is treated as constant and gives no r instead of dividing by a root near zero.
        const double sxx = m_xx - m_x * m_x / m_n;
        const double syy = m_yy - m_y * m_y / m_n;
        if (sxx <= 1e-12 * m_n || syy <= 1e-12 * m_n)
            return std::nullopt;
        // Clamped because rounding in the sums can push the quotient just past ±1.
        return std::clamp((m_xy - m_x * m_y / m_n) / std::sqrt(sxx * syy), -1.0, 1.0);
    }

  private:
    int m_n = 0;
    double m_x = 0, m_y = 0, m_xx = 0, m_yy = 0, m_xy = 0;
};

class PairComparer final
{
  public:
    // a and b index data.bidders; the pair itself records the bidders' TBRIDs.
    PairComparer(const SimilarityData& data, int a, int b, QList<PairEvidence>* evidence)
        : m_data(data), m_a(data.bidders.at(a)), m_b(data.bidders.at(b)), m_evidence(evidence)
    {
        m_pair.a = m_a.tbrid;
        m_pair.b = m_b.tbrid;
    }

    PairSimilarity run()
    {
        QList<PairEvidence> close;
        for (std::size_t i = 0; i < m_data.items.size(); ++i)
            compareItem(int(i), close);
        // Each share falls back to 0 when nothing was counted; the identical share is over items
        // both priced, the close share over items where both had a ratio.
        m_pair.identicalPriceShare = m_bothPriced ? double(m_identical) / m_bothPriced : 0;
        m_pair.closeRatioShare = m_ratios.count() ? double(m_close) / m_ratios.count() : 0;
        m_pair.ratioCorrelation = m_ratios.r();
        if (m_evidence)
            m_evidence->append(close);
        compareErrors();
        compareExtras();
        addMissing();
        compareChanges();
        compareHeaders();
        return m_pair;
    }

  private:
    void add(EvidenceKind kind, const ControlItem* item, const QString& a, const QString& b,
             QList<PairEvidence>* into = nullptr)
    {
        // Without an evidence list nothing is recorded. A row with no item names the bill table
        // and key 0; `into` redirects the row, as the close-ratio rows go to the side list.
        if (!m_evidence)
            return;
        PairEvidence row{kind, ComparisonTable::BillItems, 0, {}, {}, {}, a, b, m_pair.a, m_pair.b};
        if (item)
            row = {kind,       item->table, item->key, item->code, item->name,
                   item->unit, a,           b,         m_pair.a,   m_pair.b};
        (into ? into : m_evidence)->append(row);
    }

    void compareItem(int i, QList<PairEvidence>& close)
    {
        // Checked before the price test, since a missing item has no price; it is only noted here
        // and reported later by addMissing.
        if (!m_a.linked[i] && !m_b.linked[i] && Distinctive(m_data.missing[i], int(m_data.bidders.size())))
            m_missing.append(i);
        const qint64 ca = m_a.cents[i], cb = m_b.cents[i];
        if (ca == kNoCents || cb == kNoCents)
            return;
        ++m_bothPriced;
        // Equal cents at the control price do not count as identical; equal cents imply b is at
        // the control price too.
        const bool identical = ca == cb && !m_a.atControl[i];
        if (identical) {
            ++m_identical;
            add(EvidenceKind::IdenticalPrice, &m_data.items[i], Amount(m_a.prices[i]), Amount(m_b.prices[i]));
        }
        const double ra = m_a.ratios[i], rb = m_b.ratios[i];
        if (std::isnan(ra) || std::isnan(rb))
            return;
        m_ratios.add(ra, rb);
        // Rows both at the control price still feed the correlation but are not close. Closeness
        // is relative: ratios 0.95 and 0.9505 differ by 0.0005, under 0.001 × 0.9505 ≈ 0.00095, so
        // they count.
        if ((m_a.atControl[i] && m_b.atControl[i]) ||
            std::abs(ra - rb) >= kCloseRatio * std::max(std::abs(ra), std::abs(rb)))
            return;
        ++m_close;
        // A row already reported as identical gets no second, close-ratio row, though it still
        // adds to m_close.
        if (!identical)
            add(EvidenceKind::CloseRatio, &m_data.items[i], RatioText(m_a.prices[i], ra),
                RatioText(m_b.prices[i], rb), &close);
    }

    static QString RatioText(double price, double ratio)
    {
        return Amount(price) + QStringLiteral("（控制价的 ") + QString::number(ratio * 100, 'f', 2) +
               QStringLiteral("%）");
    }

    static QString ErrorText(const StatedError& error)
    {
        return QStringLiteral("合价 %1，应为 %2").arg(Amount(error.stated), Amount(error.corrected));
    }

    void compareErrors()
    {
        for (auto it = m_a.errors.cbegin(); it != m_a.errors.cend(); ++it) {
            const auto other = m_b.errors.constFind(it.key());
            // Counts only when both stated the same wrong amount to the cent on the same item; the
            // corrected amounts are not compared.
            if (other == m_b.errors.cend() || Cents(other->stated) != Cents(it->stated))
                continue;
            ++m_pair.identicalErrors;
            add(EvidenceKind::IdenticalError, &m_data.items[it.key()], ErrorText(*it), ErrorText(*other));
        }
    }

    void compareExtras()
    {
        for (auto it = m_a.extras.cbegin(); it != m_a.extras.cend(); ++it) {
            // Rows every bidder has unlinked (a measure group without a division) are no one's own.
            if (std::isnan(it->price) || !m_b.extras.contains(it.key()) ||
                !Distinctive(m_data.shares.value(ExtraIdentity(*it)), int(m_data.bidders.size())))
                continue;
            ++m_pair.identicalExtraItems;
            if (!m_evidence)
                continue;
            // The one price is shown for both sides, as the matching key fixes both to the same
            // cent.
            m_evidence->append({EvidenceKind::IdenticalExtra, it->table, 0, it->code, it->name, it->unit,
                                Amount(it->price), Amount(it->price), m_pair.a, m_pair.b});
        }
    }

    void addMissing()
    {
        m_pair.identicalMissingItems = int(m_missing.size());
        for (const int i : std::as_const(m_missing))
            add(EvidenceKind::IdenticalMissing, &m_data.items[i], QStringLiteral("未报"),
                QStringLiteral("未报"));
    }

    void compareChanges()
    {
        const int bidders = int(m_data.bidders.size());
        for (auto it = m_a.changes.cbegin(); it != m_a.changes.cend(); ++it) {
            const auto other = m_b.changes.constFind(it.key());
            if (other == m_b.changes.cend() || *other != *it ||
                !Distinctive(m_data.shares.value(ShareKey(it.key(), *it)), bidders))
                continue;
            ++m_pair.identicalChanges;
            // The change key divided by 2 gives the item index.
            add(EvidenceKind::IdenticalChange, &m_data.items[int(it.key() / 2)], *it, *other);
        }
    }

    void compareHeaders()
    {
        const int bidders = int(m_data.bidders.size());
        for (auto it = m_a.header.cbegin(); it != m_a.header.cend(); ++it) {
            // A missing attribute of b reads as an empty string, which never equals a stored value
            // because only non-empty ones are stored.
            if (m_b.header.value(it.key()) != *it ||
                !Distinctive(m_data.shares.value(ShareKey(it.key(), *it)), bidders))
                continue;
            const QString caption = HeaderCaption(it.key());
            // The same caption can match in several projects; it is listed once, and the list is
            // sorted at the end.
            if (!m_pair.headerMatches.contains(caption))
                m_pair.headerMatches.append(caption);
            if (m_evidence)
                m_evidence->append({EvidenceKind::Header,
                                    ComparisonTable::BillItems,
                                    0,
                                    {},
                                    caption,
                                    {},
                                    *it,
                                    *it,
                                    m_pair.a,
                                    m_pair.b});
        }
        m_pair.headerMatches.sort();
    }

    const SimilarityData& m_data;
    const BidderRows& m_a;
    const BidderRows& m_b;
    QList<PairEvidence>* m_evidence;
    PairSimilarity m_pair;
    int m_bothPriced = 0, m_identical = 0, m_close = 0;
    Correlation m_ratios;
    QList<int> m_missing;
};

} // namespace

PairSimilarity ComparePair(const SimilarityData& data, int a, int b, QList<PairEvidence>* evidence)
{
    return PairComparer(data, a, b, evidence).run();
}

} // namespace bidreview::analysis
