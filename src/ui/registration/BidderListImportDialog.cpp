/*
 * Builds the Excel import dialog: a group of column-number boxes, three buttons and a read-only
 * table that previews the sheet. Opening a file reads it into m_sheet, shows its first part in the
 * table and runs header detection, which may offer to overwrite the boxes. Importing parses each
 * box as an integer and hands the sheet and the columns to ImportBidderList. Only a run without
 * error sets m_imported and accepts the dialog, and ImportBidderListDialog reports that flag to
 * its caller.
 */
#include "registration/BidderListImportDialog.h"

#include "core/EngineError.h"
#include "registration/BidderListImport.h"
#include "shell/GuardedAction.h"
#include "shell/NamedButton.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace bidreview::ui {

namespace {

// The view shows the start of a long sheet: a table widget keeps a slot for every cell of its range,
// and a sheet may span Excel's whole million rows and sixteen thousand columns.
constexpr int kMaxShownRows = 20000;
constexpr int kMaxShownColumns = 256;

// Pairs of a description and its patterns, separated by "|", handed to the prompter's open-file
// choice.
const QString kFilter = QStringLiteral("Excel文件(*.xls;*.xlsx)|*.xls;*.xlsx|所有文件(*.*)|*.*");
const QString kFormatExample = QStringLiteral(
    "Excel格式例子：第一行为标题，下面一行为表头“序号、投标单位、投标报价、质量等级、项目经理”，"
    "再往下每行一个投标人。打开文件时系统按表头自动检测列号。");

// Adds a labelled row to the form. The box holds the number as text, is parented to the given
// widget and gets a fixed narrow width.
QLineEdit* NumberBox(QFormLayout* form, const QString& label, const QString& name, int value, QWidget* parent)
{
    auto* box = new QLineEdit(QString::number(value), parent);
    box->setObjectName(name);
    box->setFixedWidth(60);
    form->addRow(label, box);
    return box;
}

// Surrounding spaces are ignored. Any text that is not an integer, an empty box included, throws
// an EngineError naming the label. RunGuarded in importList then reports it before anything is
// imported.
int BoxNumber(const QLineEdit* box, const QString& label)
{
    bool ok = false;
    const int value = box->text().trimmed().toInt(&ok);
    if (!ok)
        throw core::EngineError(QStringLiteral("“%1”应填写整数").arg(label));
    return value;
}

} // namespace

BidderListImportDialog::BidderListImportDialog(store::Database& db, core::Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_db(db), m_prompter(prompter)
{
    setObjectName(QStringLiteral("TfrmImportExcel"));
    setWindowTitle(QStringLiteral("导入Excel"));
    // Opens maximized so the sheet preview gets the most room.
    setWindowState(Qt::WindowMaximized);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(buildColumns());
    auto* buttons = new QVBoxLayout;
    QPushButton* open = NamedButton(QStringLiteral("打开Excel(O)"), QStringLiteral("btnOpen"), this);
    QPushButton* run = NamedButton(QStringLiteral("从Excel导入"), QStringLiteral("btnImport"), this);
    QPushButton* example =
        NamedButton(QStringLiteral("查看Excel格式例子"), QStringLiteral("btnExample"), this);
    for (QPushButton* button : {open, run, example})
        buttons->addWidget(button);
    buttons->addStretch(1);
    top->addLayout(buttons);
    top->addStretch(1);
    layout->addLayout(top);

    m_view = new QTableWidget(this);
    m_view->setObjectName(QStringLiteral("ssExcel"));
    // The preview cannot be edited; the column choice is made only in the number boxes.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_view, 1);

    connect(open, &QPushButton::clicked, this, &BidderListImportDialog::chooseFile);
    connect(run, &QPushButton::clicked, this, &BidderListImportDialog::importList);
    connect(example, &QPushButton::clicked, this, [this] { m_prompter.inform(kFormatExample); });
}

QWidget* BidderListImportDialog::buildColumns()
{
    auto* group = new QGroupBox(QStringLiteral("栏目对应列序号"), this);
    auto* columns = new QHBoxLayout(group);
    auto* left = new QFormLayout;
    // The left form holds serial, name and price; the right one holds quality, manager and start
    // row.
    auto* right = new QFormLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    const registration::BidderListColumns defaults;
    m_serial =
        NumberBox(left, QStringLiteral("项目序号："), QStringLiteral("ledtXH"), defaults.serial, group);
    m_name = NumberBox(left, QStringLiteral("投标单位："), QStringLiteral("ledtTBDW"), defaults.name, group);
    m_price =
        NumberBox(left, QStringLiteral("投标报价："), QStringLiteral("ledtTBBJ"), defaults.price, group);
    m_quality =
        NumberBox(right, QStringLiteral("质量等级："), QStringLiteral("ledtZLDJ"), defaults.quality, group);
    m_manager =
        NumberBox(right, QStringLiteral("项目经理："), QStringLiteral("ledtXMJL"), defaults.manager, group);
    m_start =
        NumberBox(right, QStringLiteral("开始行数："), QStringLiteral("ledtStart"), defaults.start, group);
    return group;
}

void BidderListImportDialog::chooseFile()
{
    const QString path = m_prompter.chooseOpenFile(QStringLiteral("打开Excel"), kFilter);
    if (!path.isEmpty())
        openFile(path);
}

void BidderListImportDialog::openFile(const QString& path)
{
    core::SheetCells sheet;
    // ReadSheetFile fills a local first, and only a successful read is moved into m_sheet. This is
    // what keeps the old sheet, preview and boxes when the read throws.
    if (!RunGuarded(m_prompter, [&] { sheet = core::ReadSheetFile(path); }))
        return;
    m_sheet = std::move(sheet);
    // The preview is filled before detection, so any question about differing columns comes with
    // the new sheet already visible.
    showSheet();
    detectColumns();
}

void BidderListImportDialog::showSheet()
{
    m_view->clear();
    // Each dimension is capped on its own: a sheet of 30000 rows by 300 columns shows 20000 rows
    // by 256 columns.
    const int rows = std::min(m_sheet.rowCount(), kMaxShownRows);
    const int columns = std::min(m_sheet.columnCount, kMaxShownColumns);
    m_view->setRowCount(rows);
    m_view->setColumnCount(columns);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < std::min(int(m_sheet.rows[row].size()), columns); ++column)
            m_view->setItem(row, column, new QTableWidgetItem(m_sheet.rows[row][column]));
    m_view->resizeColumnsToContents();
}

void BidderListImportDialog::detectColumns()
{
    const registration::DetectedColumns detected = registration::DetectBidderListColumns(m_sheet);
    // A sheet whose header was not recognized leaves the boxes as they are.
    if (!detected.found())
        return;
    registration::BidderListColumns shown;
    // These reads use plain toInt, so a box that does not hold a number counts as 0 in the
    // comparison.
    shown.name = m_name->text().trimmed().toInt();
    shown.price = m_price->text().trimmed().toInt();
    shown.quality = m_quality->text().trimmed().toInt();
    shown.manager = m_manager->text().trimmed().toInt();
    shown.start = m_start->text().trimmed().toInt();
    // When detection agrees with the boxes, the user is not asked.
    if (detected.sameAs(shown))
        return;
    // The boxes take detected.applied(shown) only on a Yes answer; any other answer keeps the
    // user's numbers.
    if (m_prompter.ask(QString::fromUtf16(registration::kColumnsDifferQuestion)) ==
        core::Prompter::Answer::Yes)
        showColumns(detected.applied(shown));
}

void BidderListImportDialog::showColumns(const registration::BidderListColumns& columns)
{
    m_name->setText(QString::number(columns.name));
    m_price->setText(QString::number(columns.price));
    m_quality->setText(QString::number(columns.quality));
    m_manager->setText(QString::number(columns.manager));
    m_start->setText(QString::number(columns.start));
}

void BidderListImportDialog::importList()
{
    // All five boxes are parsed before ImportBidderList is called, so one bad box stops the run
    // before anything reaches the database.
    const bool done = RunGuarded(m_prompter, [&] {
        registration::BidderListColumns columns;
        columns.name = BoxNumber(m_name, QStringLiteral("投标单位："));
        columns.price = BoxNumber(m_price, QStringLiteral("投标报价："));
        columns.quality = BoxNumber(m_quality, QStringLiteral("质量等级："));
        columns.manager = BoxNumber(m_manager, QStringLiteral("项目经理："));
        columns.start = BoxNumber(m_start, QStringLiteral("开始行数："));
        registration::ImportBidderList(m_db, m_sheet, columns);
    });
    // After a failed import the dialog stays open with its sheet and boxes, ready for another try.
    if (!done)
        return;
    m_imported = true;
    accept();
}

// exec blocks until the dialog closes. The result comes from imported(), not from exec's return
// code.
bool ImportBidderListDialog(store::Database& db, core::Prompter& prompter, QWidget* parent)
{
    BidderListImportDialog dialog(db, prompter, parent);
    dialog.exec();
    return dialog.imported();
}

} // namespace bidreview::ui
