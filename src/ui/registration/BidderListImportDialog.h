#pragma once

#include "core/SheetReader.h"

#include <QDialog>

class QLineEdit;
class QTableWidget;

namespace bidreview::store {
class Database;
}
namespace bidreview::core {
class Prompter;
}
namespace bidreview::registration {
struct BidderListColumns;
}

namespace bidreview::ui {

// "导入Excel": a bidder list from a spreadsheet (.xls or .xlsx), its columns found by their captions
// and corrected by hand, registered as bidders in one go.
class BidderListImportDialog final : public QDialog
{
    Q_OBJECT

  public:
    BidderListImportDialog(store::Database& db, core::Prompter& prompter, QWidget* parent = nullptr);

    // Reads the file into the view and detects the columns; a file that cannot be read leaves
    // everything as it was. The desktop calls it with the user's choice.
    void openFile(const QString& path);
    bool imported() const { return m_imported; }

  private:
    QWidget* buildColumns();
    void chooseFile();
    void showSheet();
    void detectColumns();
    void showColumns(const registration::BidderListColumns& columns);
    void importList();

    store::Database& m_db;
    core::Prompter& m_prompter;
    core::SheetCells m_sheet;
    QTableWidget* m_view = nullptr;
    QLineEdit* m_serial = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_price = nullptr;
    QLineEdit* m_quality = nullptr;
    QLineEdit* m_manager = nullptr;
    QLineEdit* m_start = nullptr;
    bool m_imported = false;
};

// Shows the dialog modally; true when it imported.
bool ImportBidderListDialog(store::Database& db, core::Prompter& prompter, QWidget* parent);

} // namespace bidreview::ui
