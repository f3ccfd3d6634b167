#pragma once

#include "analysis/BidSimilarity.h"
#include "workspace/ScreenRegistry.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace bidreview::ui {

class FrozenColumnsView;
class SimilarityEvidenceModel;
class SimilarityMatrixModel;
class SimilarityPairsModel;

// "雷同性分析": every pair of bidders scored by the signals of copied or coordinated bids, as a heat
// map and as a list highest first; the weights of the score and the screens over all totals (CV, RD)
// above; the evidence of the selected pair below, whose rows open the item in "报价对比".
class BidSimilarityScreen final : public QWidget
{
    Q_OBJECT
  public:
    BidSimilarityScreen(ScreenContext context, QWidget* parent = nullptr);

    void reload();
    // Selects the pair in the list and the heat map and loads its evidence.
    void selectPair(qint64 a, qint64 b);
    // As a double click on that evidence row: "报价对比" opens on its control row.
    void openEvidence(int row);
    // "导出Excel".
    void exportSpreadsheet();
    // "导出PDF": the "雷同性分析" table from the home's template.
    void exportPdf();

    const analysis::SimilarityAnalysis& analysis() const { return m_analysis; }
    QTableView* matrix() const { return m_matrix; }
    FrozenColumnsView* pairList() const { return m_pairs; }
    FrozenColumnsView* evidenceGrid() const { return m_evidence; }
    SimilarityEvidenceModel* evidenceModel() const { return m_evidenceModel; }
    QLabel* screensLabel() const { return m_screens; }
    QLabel* weightsLabel() const { return m_weights; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* buildTop();
    void showScreens();
    void pairSelected();
    void loadEvidence(const analysis::PairSimilarity& pair);
    QString bidderName(qint64 tbrid) const;

    ScreenContext m_context;
    analysis::SimilarityAnalysis m_analysis;
    QLabel* m_screens = nullptr;
    QLabel* m_weights = nullptr;
    QPushButton* m_export = nullptr;
    QTableView* m_matrix = nullptr;
    SimilarityMatrixModel* m_matrixModel = nullptr;
    FrozenColumnsView* m_pairs = nullptr;
    SimilarityPairsModel* m_pairsModel = nullptr;
    FrozenColumnsView* m_evidence = nullptr;
    SimilarityEvidenceModel* m_evidenceModel = nullptr;
    bool m_opened = false;
    bool m_syncing = false; // selecting in one view while following the other
};

} // namespace bidreview::ui
