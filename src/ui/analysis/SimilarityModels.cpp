/*
 * Three table models feed the bid-similarity views from one SimilarityAnalysis: a square
 * bidder-by-bidder heat map, a flat list of pairs with every signal, and the evidence rows of one
 * chosen pair. The matrix and pairs models each copy the analysis's bidders and pairs in
 * setAnalysis and find a pair by its two tbrid values in either order, so the same pair can be
 * reached from a matrix cell or from a pair row. ScoreColor colours both the matrix cells and the
 * score column of the pair list, and both switch to white text above 0.6.
 */
#include "analysis/SimilarityModels.h"

#include <QColor>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

// Formats a 0..1 share as a percentage with one decimal: 0.1234 gives "12.3%".
QString Percent(double share)
{
    return QString::number(share * 100, 'f', 1) + u"%"_s;
}

// Caption of a comparison table for the evidence grid; a value outside the three cases gives an
// empty string.
QString TableText(analysis::ComparisonTable table)
{
    switch (table) {
    case analysis::ComparisonTable::BillItems:
        return u"分部分项"_s;
    case analysis::ComparisonTable::MeasureItems:
        return u"措施项目"_s;
    case analysis::ComparisonTable::Materials:
        return u"材料设备"_s;
    }
    return {};
}

} // namespace

QColor ScoreColor(double score)
{
    // Scores outside 0..1 are clamped first. Red only fades to 0.75 while green and blue fade to
    // 0.05, so the colour moves from white towards red: 0.5 gives (0.875, 0.525, 0.525) and 1
    // gives (0.75, 0.05, 0.05).
    const double s = std::clamp(score, 0.0, 1.0);
    return QColor::fromRgbF(float(1.0 - 0.25 * s), float(1.0 - 0.95 * s), float(1.0 - 0.95 * s));
}

// --- matrix

SimilarityMatrixModel::SimilarityMatrixModel(QObject* parent) : QAbstractTableModel(parent) {}

void SimilarityMatrixModel::setAnalysis(const analysis::SimilarityAnalysis& analysis)
{
    // A full reset, because the bidder count sets both dimensions; pointers that pairAt returned
    // into the old pair list must not be kept across this call.
    beginResetModel();
    m_bidders = analysis.bidders;
    m_pairs = analysis.pairs;
    endResetModel();
}

int SimilarityMatrixModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_bidders.size());
}

int SimilarityMatrixModel::columnCount(const QModelIndex& parent) const
{
    // Columns equal rows, so the matrix is always square.
    return rowCount(parent);
}

const analysis::PairSimilarity* SimilarityMatrixModel::pairAt(const QModelIndex& index) const
{
    // Diagonal cells have no pair. QList::value returns a default bidder for an out-of-range row
    // or column instead of failing.
    if (!index.isValid() || index.row() == index.column())
        return nullptr;
    const qint64 x = m_bidders.value(index.row()).tbrid, y = m_bidders.value(index.column()).tbrid;
    // A linear scan on every call, matching either order, so cells (i, j) and (j, i) show the same
    // pair; the pointer points into m_pairs.
    for (const analysis::PairSimilarity& pair : m_pairs)
        if ((pair.a == x && pair.b == y) || (pair.a == y && pair.b == x))
            return &pair;
    return nullptr;
}

QModelIndex SimilarityMatrixModel::indexOfPair(qint64 a, qint64 b) const
{
    // Bidder a picks the row and b the column. When a tbrid occurs twice the later position wins,
    // and when either id is missing the result is an invalid index.
    int row = -1, column = -1;
    for (int i = 0; i < m_bidders.size(); ++i) {
        if (m_bidders[i].tbrid == a)
            row = i;
        if (m_bidders[i].tbrid == b)
            column = i;
    }
    return row >= 0 && column >= 0 ? index(row, column) : QModelIndex();
}

QVariant SimilarityMatrixModel::data(const QModelIndex& index, int role) const
{
    const analysis::PairSimilarity* pair = pairAt(index);
    switch (role) {
    case Qt::DisplayRole:
        // Cells without a pair, on the diagonal or for two bidders the analysis did not pair, are
        // blank on grey. Scores show two decimals: 0.8734 reads "0.87".
        return pair ? QString::number(pair->score, 'f', 2) : QString();
    case Qt::BackgroundRole:
        return pair ? ScoreColor(pair->score) : QColor(0xE0, 0xE0, 0xE0);
    case Qt::ForegroundRole:
        // White text only above 0.6, where the red is dark: at 0.7, green and blue are already
        // 0.335.
        return pair && pair->score > 0.6 ? QColor(Qt::white) : QColor(Qt::black);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::ToolTipRole:
        // The row's bidder is named first, so mirrored cells read in opposite order.
        return pair ? QVariant(m_bidders[index.row()].name + u" ↔ "_s + m_bidders[index.column()].name)
                    : QVariant();
    default:
        return {};
    }
}

// Columns carry the bidders' numbers only: long company names would not fit above narrow cells.
QVariant SimilarityMatrixModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections past the bidder list get nothing. The tooltip gives the full name in both
    // orientations.
    if (section >= m_bidders.size())
        return {};
    if (role == Qt::ToolTipRole)
        return m_bidders[section].name;
    if (role != Qt::DisplayRole)
        return {};
    const QString number = QString::number(section + 1);
    // Numbers are 1-based positions. Section 0 reads "1" above its column and "1 " plus the name
    // beside its row, which ties each column to its row.
    return orientation == Qt::Horizontal ? number : number + u" "_s + m_bidders[section].name;
}

// --- pairs

SimilarityPairsModel::SimilarityPairsModel(QObject* parent) : QAbstractTableModel(parent) {}

void SimilarityPairsModel::setAnalysis(const analysis::SimilarityAnalysis& analysis)
{
    beginResetModel();
    m_bidders = analysis.bidders;
    m_pairs = analysis.pairs;
    endResetModel();
}

int SimilarityPairsModel::rowOfPair(qint64 a, qint64 b) const
{
    // The same either-order match as the matrix. The first matching row wins, and -1 means the
    // pair is not listed.
    for (int r = 0; r < m_pairs.size(); ++r)
        if ((m_pairs[r].a == a && m_pairs[r].b == b) || (m_pairs[r].a == b && m_pairs[r].b == a))
            return r;
    return -1;
}

int SimilarityPairsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_pairs.size());
}

int SimilarityPairsModel::columnCount(const QModelIndex& parent) const
{
    // Eleven columns, one for each caption in headerData and each case in text().
    return parent.isValid() ? 0 : 11;
}

QVariant SimilarityPairsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList captions{u"投标人A"_s,       u"投标人B"_s,      u"综合得分"_s,     u"单价相同"_s,
                                      u"下浮比例相关r"_s, u"下浮比例相近"_s, u"相同算术错误"_s, u"相同增项"_s,
                                      u"相同漏项"_s,      u"相同改动"_s,     u"文件属性相同"_s};
    return orientation == Qt::Horizontal && role == Qt::DisplayRole ? QVariant(captions.value(section))
                                                                    : QVariant();
}

QString SimilarityPairsModel::bidderName(qint64 tbrid) const
{
    for (const analysis::ComparisonBidder& bidder : m_bidders)
        if (bidder.tbrid == tbrid)
            return bidder.name;
    // A tbrid missing from the bidders is shown as its number, so the pair row still reads.
    return QString::number(tbrid);
}

QVariant SimilarityPairsModel::text(const analysis::PairSimilarity& pair, int column) const
{
    switch (column) {
    case 0:
        return bidderName(pair.a);
    case 1:
        return bidderName(pair.b);
    case 2:
        return QString::number(pair.score, 'f', 3);
    case 3:
        return Percent(pair.identicalPriceShare);
    case 4:
        // The correlation is optional: without a value the cell stays empty rather than showing 0.
        return pair.ratioCorrelation ? QString::number(*pair.ratioCorrelation, 'f', 3) : QString();
    case 5:
        return Percent(pair.closeRatioShare);
    case 6:
        return pair.identicalErrors;
    case 7:
        return pair.identicalExtraItems;
    case 8:
        return pair.identicalMissingItems;
    case 9:
        return pair.identicalChanges;
    default:
        // Column 10 and anything beyond: the pair's header matches joined by 、.
        return pair.headerMatches.join(u"、"_s);
    }
}

QVariant SimilarityPairsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_pairs.size())
        return {};
    const analysis::PairSimilarity& pair = m_pairs[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return text(pair, index.column());
    case Qt::BackgroundRole:
        // Only the score column takes the heat-map colour and the white text above 0.6.
        return index.column() == 2 ? QVariant(ScoreColor(pair.score)) : QVariant();
    case Qt::ForegroundRole:
        return index.column() == 2 && pair.score > 0.6 ? QVariant(QColor(Qt::white)) : QVariant();
    case Qt::TextAlignmentRole:
        // Columns 2 to 9 hold numbers and counts and align right. The two names and the joined
        // header matches align left.
        return index.column() >= 2 && index.column() <= 9 ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                          : int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

// --- evidence

SimilarityEvidenceModel::SimilarityEvidenceModel(QObject* parent) : QAbstractTableModel(parent) {}

void SimilarityEvidenceModel::setEvidence(QList<analysis::PairEvidence> evidence, const QString& nameA,
                                          const QString& nameB)
{
    beginResetModel();
    m_evidence = std::move(evidence);
    m_nameA = nameA;
    m_nameB = nameB;
    endResetModel();
}

int SimilarityEvidenceModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_evidence.size());
}

int SimilarityEvidenceModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 7;
}

QVariant SimilarityEvidenceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Built on each call, because the last two captions are the current pair's bidder names. An
    // empty name falls back to 投标人A or 投标人B.
    const QStringList captions{u"雷同类型"_s,
                               u"表"_s,
                               u"项目编码"_s,
                               u"项目名称"_s,
                               u"单位"_s,
                               m_nameA.isEmpty() ? u"投标人A"_s : m_nameA,
                               m_nameB.isEmpty() ? u"投标人B"_s : m_nameB};
    return captions.value(section);
}

QVariant SimilarityEvidenceModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_evidence.size())
        return {};
    const analysis::PairEvidence& e = m_evidence[index.row()];
    // This tooltip shows over every column of a row with a positive control key, and over no other
    // row.
    if (role == Qt::ToolTipRole && e.controlKey > 0)
        return u"双击在「报价对比」中查看此项"_s;
    if (role == Qt::TextAlignmentRole)
        return index.column() >= 5 ? int(Qt::AlignRight | Qt::AlignVCenter)
                                   : int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        return analysis::EvidenceKindText(e.kind);
    case 1:
        // Header evidence belongs to no table, so its table cell stays blank.
        return e.kind == analysis::EvidenceKind::Header ? QString() : TableText(e.table);
    case 2:
        return e.code;
    case 3:
        return e.name;
    case 4:
        return e.unit;
    case 5:
        return e.valueA;
    default:
        // Column 6 and beyond: bidder B's value.
        return e.valueB;
    }
}

} // namespace bidreview::ui
