#pragma once

#include "grid/GridColors.h"

#include <QTableView>

namespace bidreview::ui {

// A grid over any model (a screen's own model over an engine result that is too large to copy into
// GridModel's text cells), drawn in the grid colours, with its first columns frozen: they stay in
// place while the others scroll sideways. Uniform row heights keep large models fast.
class FrozenColumnsView final : public QTableView
{
    Q_OBJECT
  public:
    explicit FrozenColumnsView(const QString& name, QWidget* parent = nullptr);

    // Takes the model after setModel; the frozen part follows it.
    void setModel(QAbstractItemModel* model) override;
    void setFrozenColumns(int count);
    int frozenColumns() const { return m_frozen; }
    // Rows of that many text lines.
    void setRowLines(int lines);
    void setColors(const GridColors& colors);
    QTableView* frozenView() const { return m_frozenView; }
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

  private:
    void updateFrozenColumns();
    void updateFrozenGeometry();
    void frozenSectionResized(int column, int oldSize, int newSize);
    void sectionResized(int column, int oldSize, int newSize);
    int frozenWidth() const;

    QTableView* m_frozenView = nullptr;
    int m_frozen = 0;
};

} // namespace bidreview::ui
