#pragma once

#include "review/ReviewScreen.h"

class QComboBox;
class QLineEdit;

namespace bidreview::ui {

class GridView;

// "增加评委": the judges of the evaluation committee, added by name and category, renamed and
// re-categorised in the grid, and deleted with their votes.
class JudgesScreen final : public ReviewScreen
{
    Q_OBJECT
  public:
    JudgesScreen(ScreenContext context, QWidget* parent = nullptr);

    void addJudge();       // "增加(&A)"
    void deleteSelected(); // "删除(&D)": every judge of the selected rows
    void reload();

    QLineEdit* nameField() const { return m_name; }
    QComboBox* categoryField() const { return m_category; }
    GridView* grid() const { return m_grid; }

  protected:
    void opened() override;

  private:
    void deleteJudges(const QList<qint64>& judges);
    void cellEdited(int row, int column);
    void buttonClicked(int row, int column);

    QLineEdit* m_name = nullptr;
    QComboBox* m_category = nullptr;
    GridView* m_grid = nullptr;
};

} // namespace bidreview::ui
