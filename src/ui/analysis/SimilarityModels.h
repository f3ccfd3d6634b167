#pragma once

#include "analysis/BidSimilarity.h"

#include <QAbstractTableModel>

namespace bidreview::ui {

// The colour of a pair's score in the heat map: white at 0, deep red at 1.
QColor ScoreColor(double score);

// Bidders x bidders, each cell the pair's score coloured by it; the diagonal is empty.
class SimilarityMatrixModel final : public QAbstractTableModel
{
    Q_OBJECT
  public:
    explicit SimilarityMatrixModel(QObject* parent = nullptr);

    void setAnalysis(const analysis::SimilarityAnalysis& analysis);
    // The pair shown in that cell; nullptr on the diagonal.
    const analysis::PairSimilarity* pairAt(const QModelIndex& index) const;
    QModelIndex indexOfPair(qint64 a, qint64 b) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    QList<analysis::ComparisonBidder> m_bidders;
    QList<analysis::PairSimilarity> m_pairs;
};

// The pairs, highest score first, with every signal.
class SimilarityPairsModel final : public QAbstractTableModel
{
    Q_OBJECT
  public:
    explicit SimilarityPairsModel(QObject* parent = nullptr);

    void setAnalysis(const analysis::SimilarityAnalysis& analysis);
    const analysis::PairSimilarity& pair(int row) const { return m_pairs.at(row); }
    int rowOfPair(qint64 a, qint64 b) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    QString bidderName(qint64 tbrid) const;
    QVariant text(const analysis::PairSimilarity& pair, int column) const;

    QList<analysis::ComparisonBidder> m_bidders;
    QList<analysis::PairSimilarity> m_pairs;
};

// The evidence of one pair: what is identical, where, and both bidders' values.
class SimilarityEvidenceModel final : public QAbstractTableModel
{
    Q_OBJECT
  public:
    explicit SimilarityEvidenceModel(QObject* parent = nullptr);

    void setEvidence(QList<analysis::PairEvidence> evidence, const QString& nameA, const QString& nameB);
    const QList<analysis::PairEvidence>& evidence() const { return m_evidence; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    QList<analysis::PairEvidence> m_evidence;
    QString m_nameA, m_nameB;
};

} // namespace bidreview::ui
