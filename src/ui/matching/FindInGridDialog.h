#pragma once

#include "matching/GridFind.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace bidreview::ui {

class GridView;

// "查找": finds a text in the cells of one grid, from its current cell. Modeless and on top; it works
// on the grid it was opened for until closed.
class FindInGridDialog final : public QDialog
{
    Q_OBJECT
  public:
    explicit FindInGridDialog(GridView& grid, QWidget* parent = nullptr);

    QLineEdit* textEdit() const { return m_text; }
    QCheckBox* forwardBox() const { return m_forward; }
    QCheckBox* backwardBox() const { return m_backward; }
    QRadioButton* allCellsButton() const { return m_allCells; }
    QRadioButton* currentRowButton() const { return m_currentRow; }
    QRadioButton* currentColumnButton() const { return m_currentColumn; }
    QPushButton* findButton() const { return m_find; }
    QPushButton* closeButton() const { return m_close; }

    FindDirection direction() const;
    FindScope scope() const;
    // "查找(&F)": moves the grid's current cell to the next cell holding the text; when there is
    // none, says so with the dialog out of the way. True when a cell was found.
    bool findNext();

  private:
    QPointer<GridView> m_grid;
    QLineEdit* m_text = nullptr;
    QCheckBox* m_forward = nullptr;
    QCheckBox* m_backward = nullptr;
    QRadioButton* m_allCells = nullptr;
    QRadioButton* m_currentRow = nullptr;
    QRadioButton* m_currentColumn = nullptr;
    QPushButton* m_find = nullptr;
    QPushButton* m_close = nullptr;
};

// Opens "查找" for the grid, modeless and on top of the grid's window; the dialog deletes itself
// when closed and is returned for callers that want to reach it.
FindInGridDialog* OpenFindInGridDialog(GridView& grid);

} // namespace bidreview::ui
