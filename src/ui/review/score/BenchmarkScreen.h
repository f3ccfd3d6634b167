#pragma once

#include "review/ReviewScreen.h"
#include "review/score/BenchmarkFields.h"
#include "stages/ParameterEdits.h"
#include "workspace/LeaveCheck.h"

#include <array>

class QLineEdit;
class QPushButton;

namespace bidreview::review {
struct ScoreFigures;
}

namespace bidreview::ui {

class GridView;

// "计算基准价": the benchmark window and the bidders counted in the average, the part scores given by
// the committee, and the benchmark price with every bidder's score. Opening computes the scores from
// the parameters as they are. Only the fields the user changed are written, so a parameter another
// program changed meanwhile survives.
class BenchmarkScreen final : public ReviewScreen, public LeaveCheck
{
    Q_OBJECT
  public:
    BenchmarkScreen(ScreenContext context, QWidget* parent = nullptr);

    // "范围有效性检查".
    void checkWindow();
    // "设置工期得分" and "设置质量得分".
    void givePeriodScores();
    void giveQualityScores();
    // "计算基准价及投标人得分".
    void computeScores();
    // Whether a parameter field differs from what it showed.
    bool hasUnappliedEdits() const { return !changedParameters().isEmpty(); }
    bool mayLeave() override;

    GridView* grid() const { return m_grid; }
    QLineEdit* field(review::BenchmarkField field) const { return m_fields.at(size_t(field)); }
    QLineEdit* averageEdit() const { return m_average; }
    QLineEdit* controlPriceEdit() const { return m_controlPrice; }
    QLineEdit* benchmarkEdit() const { return m_benchmark; }

  protected:
    void opened() override;

  private:
    QWidget* buildTopBar();
    QWidget* buildBottom();
    QLineEdit* makeField(review::BenchmarkField field, const QString& name, QWidget* parent);
    void showParameters();
    QList<stages::ParameterEdit> changedParameters() const;
    // Writes the changed fields; false when they could not be written.
    bool storeParameters();
    void showFigures(const review::ScoreFigures& figures);
    void load();
    void reloadLater();
    void cellEdited(int row, int column);
    void cellChecked(int row, int column, bool checked);

    GridView* m_grid = nullptr;
    std::array<QLineEdit*, review::kBenchmarkFields.size()> m_fields{};
    std::array<QString, review::kBenchmarkFields.size()> m_shown{}; // the texts the fields showed
    QLineEdit* m_average = nullptr;
    QLineEdit* m_controlPrice = nullptr;
    QLineEdit* m_benchmark = nullptr;
};

} // namespace bidreview::ui
