#pragma once

#include "review/materials/MaterialSearch.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace bidreview::store {
class DataModule;
}

namespace bidreview::ui {

class GridView;

// The search over one bidder's resources of a unit project: "查询字段：", the text, "完全匹配" and
// "仅查找未对应的材料" above the list sgTBRCL, whose button "匹配" asks the screen to link the row.
// It searches again whenever one of them changes.
class MaterialSearchPanel final : public QWidget
{
    Q_OBJECT
  public:
    MaterialSearchPanel(store::DataModule& data, QWidget* parent = nullptr);

    // The bidder and the control-price unit project the search looks in (0: nothing is listed).
    void setTarget(qint64 bidder, qint64 controlUnitProject);
    // Puts the text into the field, caret at its end, and searches.
    void searchFor(const QString& text);
    // The list again with what the controls say; a failure is shown and leaves it as it was.
    void search();

    review::MaterialSearch criteria() const;
    GridView* grid() const { return m_grid; }
    QComboBox* field() const { return m_field; }
    QLineEdit* text() const { return m_text; }
    QCheckBox* exact() const { return m_exact; }
    QCheckBox* unmatchedOnly() const { return m_unmatchedOnly; }

  Q_SIGNALS:
    // "匹配" of the row holding that resource (YSJG.CLID).
    void matchRequested(qint64 material);

  private:
    void buttonClicked(int row, int column);

    store::DataModule& m_data;
    qint64 m_bidder = 0;
    qint64 m_unitProject = 0;
    QComboBox* m_field = nullptr;
    QLineEdit* m_text = nullptr;
    QCheckBox* m_exact = nullptr;
    QCheckBox* m_unmatchedOnly = nullptr;
    GridView* m_grid = nullptr;
};

} // namespace bidreview::ui
